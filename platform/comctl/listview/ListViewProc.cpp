// The list view's window procedure and its class, registered when the library loads.
#include "ListView.h"

#include "user/controls/Control.h"
#include "user/controls/ControlKit.h"

namespace vl::comctl {

// Keeps just the window handle. The creation data goes unused, and the row height of an
// owner-drawn list is asked for later, in WM_CREATE.
ListView::ListView(HWND hwnd, const CREATESTRUCTA&)
    : m_hwnd(hwnd)
{
}

// Image lists the view was given are its own to destroy unless it shares them.
ListView::~ListView()
{
    // The style is read at destruction, so LVS_SHAREIMAGELISTS counts as it stands now and not as
    // it was when the lists were set.
    if (Style() & LVS_SHAREIMAGELISTS)
        return;
    for (HIMAGELIST list : m_images) {
        if (list)
            ImageList_Destroy(list);
    }
}

DWORD ListView::Style() const
{
    return user::controls::StyleOf(m_hwnd);
}

// Routes each message to the method that does the work and turns its result into the LRESULT the
// sender expects. A case that returns a value ends the message here; whatever has no case goes to
// DefWindowProcA.
LRESULT ListView::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Painting comes before the switch: when HandlePaint reports that it took the message, Paint
    // has had its chance to draw and nothing below may see the message again.
    if (user::controls::HandlePaint(m_hwnd, message, wParam, [this](HWND, HDC dc) { Paint(dc); }))
        return 0;
    // The macros sign-extend each half of lParam, so a captured mouse left of the view gives a
    // negative x: a low word of 0xFFFB becomes -5. For messages that carry no position the value
    // means nothing and is not used.
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE:
        // The parent gets one chance to change the row height. The structure starts at the font
        // height plus 2, so a 13 pixel font proposes 15, and that value stands when there is no
        // parent or the parent leaves it alone. A later WM_SETFONT does not ask again.
        if (Style() & LVS_OWNERDRAWFIXED) {
            MEASUREITEMSTRUCT measure{ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID(m_hwnd)), 0, 0,
                                      static_cast<UINT>(FontHeight() + 2), 0};
            if (HWND parent = GetParent(m_hwnd))
                SendMessageA(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
            m_ownerRowHeight = static_cast<int>(measure.itemHeight);
        }
        return 0;
    case WM_NCCALCSIZE:
        return user::controls::CalcControlClient(m_hwnd, wParam, lParam);
    case WM_GETDLGCODE:
        // Inside a dialog the arrow keys would otherwise move the focus between controls. Tab,
        // Enter and Escape are not claimed here, so the dialog manager keeps them.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
    case WM_STYLECHANGED:
        return user::controls::DefaultThenRepaint(m_hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_focused = message == WM_SETFOCUS;
        InvalidateRect(m_hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        // Four messages fold into one call: which button, where, and whether it is a double click.
        // WM_RBUTTONDBLCLK, for example, passes true, the point and true. Windows sends the
        // double-click message in place of the second button-down, so that press has to be handled
        // here too.
        OnButtonDown(message == WM_RBUTTONDOWN || message == WM_RBUTTONDBLCLK, at,
                     message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(at);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        OnButtonUp(message == WM_RBUTTONUP, at);
        return 0;
    case WM_CAPTURECHANGED:
        // Losing the capture ends the press, so later mouse moves cannot carry it on. The message
        // also comes when this window releases the capture itself, so code that does so must first
        // take what it still needs from m_press.
        m_press.reset();
        return 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Enter reaches the owner as a key of the list.
        if (wParam == VK_RETURN) {
            NMLVKEYDOWN key{};
            key.wVKey = VK_RETURN;
            Notify(key.hdr, LVN_KEYDOWN);
        }
        // The default procedure still runs after the notification, so Alt combinations keep their
        // system meaning.
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case LVM_GETIMAGELIST:
        // wParam is unsigned, so this one comparison also turns away negative values, which arrive
        // as very large numbers.
        return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(m_images[wParam]) : 0;
    case LVM_SETIMAGELIST: {
        if (wParam > LVSIL_STATE)
            return 0;
        // The previous list is handed back and not destroyed, so from here on it is the caller's.
        // The destructor sees just the lists that are still in m_images. A null lParam empties the
        // slot.
        const HIMAGELIST old = m_images[wParam];
        m_images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        Changed();
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT: return Count();
    case LVM_GETITEMA: return GetItem(reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMA: return SetItem(reinterpret_cast<const LVITEMA*>(lParam), true);
    case LVM_INSERTITEMA: return Insert(reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_DELETEITEM: return Delete(static_cast<INT_PTR>(wParam));
    case LVM_DELETEALLITEMS: return DeleteAll();
    // The signed cast keeps a wParam of -1, the usual way to start a search before the first item.
    // The search flags are in the low word of lParam.
    case LVM_GETNEXTITEM: return NextItem(static_cast<INT_PTR>(wParam), LOWORD(lParam));
    case LVM_FINDITEMA: return Find(static_cast<INT_PTR>(wParam), reinterpret_cast<const LVFINDINFOA*>(lParam));
    case LVM_GETITEMRECT: return ItemRect(static_cast<INT_PTR>(wParam), reinterpret_cast<RECT*>(lParam));
    case LVM_GETITEMPOSITION: return ItemPosition(static_cast<INT_PTR>(wParam), reinterpret_cast<POINT*>(lParam));
    case LVM_SETITEMPOSITION32: return SetItemPosition(static_cast<INT_PTR>(wParam), reinterpret_cast<const POINT*>(lParam));
    case LVM_GETSTRINGWIDTHA:
        return lParam ? user::controls::TextMeasure(user::controls::FontOf(m_hwnd)).Width(reinterpret_cast<LPCSTR>(lParam)) : 0;
    case LVM_HITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        // The answer for a missing structure is -1 because 0 is a valid item index.
        if (!info)
            return -1;
        info->iItem = HitTest(info->pt, &info->flags);
        return info->iItem;
    }
    case LVM_ENSUREVISIBLE:
        // The index reaches EnsureVisible before Valid is asked, so EnsureVisible has to cope with
        // one that is out of range; Valid just decides the answer.
        EnsureVisible(static_cast<int>(static_cast<INT_PTR>(wParam)));
        return Valid(static_cast<INT_PTR>(wParam));
    case LVM_ARRANGE:
        Arrange();
        return TRUE;
    case LVM_UPDATE:
        Changed();
        return Valid(static_cast<INT_PTR>(wParam));
    case LVM_EDITLABELA:
        // An index of -1 asks for no new edit: it ends the one in progress and answers with a null
        // edit control.
        if (static_cast<INT_PTR>(wParam) == -1) {
            EndEdit(false);
            return 0;
        }
        return reinterpret_cast<LRESULT>(BeginEdit(static_cast<INT_PTR>(wParam)));
    case LVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(m_edit);
    case LVM_GETCOLUMNA: return GetColumn(static_cast<INT_PTR>(wParam), reinterpret_cast<LVCOLUMNA*>(lParam));
    case LVM_INSERTCOLUMNA: return InsertColumn(static_cast<INT_PTR>(wParam), reinterpret_cast<const LVCOLUMNA*>(lParam));
    case LVM_DELETECOLUMN: return DeleteColumn(static_cast<INT_PTR>(wParam));
    case LVM_GETCOLUMNWIDTH: return ColumnWidth(static_cast<INT_PTR>(wParam));
    // The width is the low word read as a signed short, so the special negative widths survive:
    // 0xFFFF becomes -1, LVSCW_AUTOSIZE, and not 65535.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(static_cast<INT_PTR>(wParam), static_cast<short>(LOWORD(lParam)));
    case LVM_CREATEDRAGIMAGE:
        return reinterpret_cast<LRESULT>(CreateDragImage(static_cast<INT_PTR>(wParam), reinterpret_cast<POINT*>(lParam)));
    case LVM_GETTOPINDEX: return View() == LVS_REPORT || View() == LVS_LIST ? m_top : 0;
    case LVM_GETCOUNTPERPAGE:
        // Integer division counts fully visible rows: a client height of 200 with a 20 pixel
        // header and 17 pixel rows gives 180 / 17 = 10. The minimum of 1 holds even when the
        // window is shorter than its header. Other views answer with the total item count.
        return View() == LVS_REPORT ? std::max(1, (user::controls::ClientHeight(m_hwnd) - HeaderHeight()) / RowHeight()) : Count();
    case LVM_SETITEMSTATE: return SetStateRequest(static_cast<INT_PTR>(wParam), reinterpret_cast<const LVITEMA*>(lParam));
    // Valid must come before At. The result holds just the state bits the caller asked for in
    // lParam, and 0 for a bad index.
    case LVM_GETITEMSTATE: return Valid(static_cast<INT_PTR>(wParam)) ? At(static_cast<INT_PTR>(wParam)).state & static_cast<UINT>(lParam) : 0;
    case LVM_GETITEMTEXTA: return GetItemText(static_cast<INT_PTR>(wParam), reinterpret_cast<LVITEMA*>(lParam));
    case LVM_SETITEMTEXTA: return SetItemText(static_cast<INT_PTR>(wParam), reinterpret_cast<const LVITEMA*>(lParam));
    case LVM_SORTITEMS: return Sort(static_cast<LPARAM>(wParam), reinterpret_cast<PFNLVCOMPARE>(lParam));
    case LVM_GETSELECTEDCOUNT: return SelectedCount();
    default: return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

namespace {

LRESULT CALLBACK ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return user::controls::ControlProc<ListView>(hwnd, message, wParam, lParam);
}

bool RegisterListView()
{
    WNDCLASSA wc{};
    // Without CS_DBLCLKS the double-click cases in Handle would never be reached. CS_GLOBALCLASS
    // lets other modules in the process create the class by name.
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ListViewProc;
    wc.cbWndExtra = user::controls::kStateBytes;
    wc.lpszClassName = WC_LISTVIEWA;
    return RegisterClassA(&wc) != 0;
}

// Initializing this constant is what makes the registration run, before code that creates list
// views after startup. Nothing here reads the result.
[[maybe_unused]] const bool kRegistered = RegisterListView();

} // namespace

} // namespace vl::comctl
