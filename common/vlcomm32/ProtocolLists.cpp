// The lists of terminal emulations and file-transfer protocols of the item pages.
#include "CommonApp.h"
#include "ModemData.h"
#include "vlcfgmgr.h"
#include "vlstrings.h"

#include "kernel/AsciiCase.h"
#include "kernel/modules.h"
#include "user/listcontrols.h"
#include "user/user.h"

#include <array>
#include <cstring>
#include <string>

namespace {

// Room for one protocol name in XferListFill; LoadStringA cuts a longer string to 255 characters
// and its NUL.
constexpr int kProtocolNameSize = 256;

const vlcomm::TerminalFileCalls kTerminalFile = {TerminalOpenFile, TerminalGetFirst, TerminalGetNext,
                                                 TerminalCloseFile};

// Lets the fill functions treat a list box and a combo box alike: the class name is read once, and
// each call then picks the LB_ or CB_ message. It only borrows the window handle.
class ListControl {
public:
    explicit ListControl(HWND control) : m_control(control)
    {
        char className[32] = {};
        GetClassNameA(control, className, sizeof className);
        // Any class other than "combobox", in whatever ASCII case, is handled as a list box.
        m_isListBox = !vl::kernel::EqualsIgnoringAsciiCase(className, "combobox");
    }
    void Add(const char* text) const
    {
        SendMessageA(m_control, m_isListBox ? LB_ADDSTRING : CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    // The first item after item 0 whose whole text is `text` (wrapping to item 0), or a
    // negative value.
    LRESULT Find(const char* text) const
    {
        return SendMessageA(m_control, m_isListBox ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT, 0,
                            reinterpret_cast<LPARAM>(text));
    }
    void Select(LRESULT index) const
    {
        SendMessageA(m_control, m_isListBox ? LB_SETCURSEL : CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }

private:
    HWND m_control;
    bool m_isListBox = false;
};

} // namespace

namespace vlcomm {

// Returns the negative result of a failed open with the control untouched, otherwise 0. Any
// nonzero result from getFirst or getNext ends the reading and is not passed on.
int FillEmulationList(const TerminalFileCalls& file, HWND control, LPCSTR current)
{
    if (const int opened = file.open(0, 0); opened < 0)
        return opened;
    const ListControl list(control);
    std::array<BYTE, VLCFG_TERMINAL_RECORD> record {};
    for (int r = file.getFirst(record.data(), VLCFG_TERMINAL_RECORD); r == 0;
         r = file.getNext(record.data(), VLCFG_TERMINAL_RECORD)) {
        if (record[VLCFG_TERMINAL_OFFERED]) {
            // The name starts at the record's first byte. The length is bounded by the record, and
            // the std::string supplies the NUL that the list message needs.
            const auto* name = reinterpret_cast<const char*>(record.data());
            list.Add(std::string(name, ::strnlen(name, record.size())).c_str());
        }
        // Cleared so that nothing of this record can remain behind the next one.
        record.fill(0);
    }
    file.close();
    if (current) {
        // Looked up by text once the list is full, because a sorting control chooses the positions
        // itself. A match at 3 selects 3; no match gives -1 and selects item 0. A null `current`
        // leaves the selection alone.
        const LRESULT found = list.Find(current);
        list.Select(found > 0 ? found : 0);
    }
    return 0;
}

} // namespace vlcomm

extern "C" int WINAPI EmulListFill(HWND control, LPSTR current)
{
    return vlcomm::FillEmulationList(kTerminalFile, control, current);
}

extern "C" int WINAPI XferListFill(HWND control, int selIndex)
{
    const ListControl list(control);
    // A name that cannot be loaded is left out without an error box, and the fill goes on.
    for (UINT id = IDS_XFER_PROTOCOL_FIRST; id <= IDS_XFER_PROTOCOL_LAST; ++id) {
        char name[kProtocolNameSize] = {};
        if (LoadStringA(vlcomm::ResourcesOr(nullptr), id, name, sizeof name) > 0)
            list.Add(name);
    }
    list.Select(selIndex > 0 ? selIndex : 0);
    return 0;
}

extern "C" int WINAPI LookupXferProtocolNameId(int protocol)
{
    constexpr int kLastProtocol = IDS_XFER_PROTOCOL_LAST - IDS_XFER_PROTOCOL_FIRST;
    // Protocols count from 0, so protocol 2 gives IDS_XFER_PROTOCOL_FIRST + 2; a number outside
    // the range gives 0.
    return protocol >= 0 && protocol <= kLastProtocol ? IDS_XFER_PROTOCOL_FIRST + protocol : 0;
}
