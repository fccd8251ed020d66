/*
 * Registers control classes as global ones with extra window bytes for their state, and sends
 * WM_NOTIFY synchronously, so the caller's header can live on its stack and bring the owner's
 * changes back.
 */
#include "comctl/ControlClass.h"

#include "user/controls/ControlKit.h"

namespace vl::comctl {

bool RegisterCommonClass(LPCSTR name, WNDPROC proc, UINT style)
{
    WNDCLASSA wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = vl::user::controls::kStateBytes;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

LRESULT SendNotify(HWND from, HWND to, UINT code, NMHDR* header)
{
    header->hwndFrom = from;
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(from));
    header->code = code;
    return SendMessageA(to, WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
}

} // namespace vl::comctl
