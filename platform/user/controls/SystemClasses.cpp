// The standard controls' classes: global, registered once when the library is loaded, so
// that every module finds them by their names.
#include "user/controls/ControlKit.h"
#include "user/controls/Controls.h"

namespace vl::user::controls {

namespace {

struct SystemClass {
    const char* name;
    WNDPROC proc;
    UINT style;
};

const SystemClass kSystemClasses[] = {
    {"Edit", EditProc, CS_DBLCLKS},
    {"ListBox", ListBoxProc, CS_DBLCLKS},
    {"ComboBox", ComboBoxProc, CS_DBLCLKS},
    {"ComboLBox", ComboListProc, CS_DBLCLKS | CS_SAVEBITS},
    {"ScrollBar", ScrollBarProc, 0},
};

bool RegisterSystemClasses()
{
    for (const SystemClass& c : kSystemClasses) {
        WNDCLASSA wc{};
        wc.style = c.style | CS_GLOBALCLASS;
        wc.lpfnWndProc = c.proc;
        wc.cbWndExtra = kStateBytes;
        wc.lpszClassName = c.name;
        RegisterClassA(&wc);
    }
    return true;
}

[[maybe_unused]] const bool kRegistered = RegisterSystemClasses();

} // namespace

} // namespace vl::user::controls
