// What the list of a combo box tells the combo, in place of notifying a parent. The combo
// passes itself as the list's creation parameter.
#pragma once

#include "user/user.h"

namespace vl::user::controls {

class ListHost {
public:
    // A row chosen with the mouse (on release in a dropped list, on the press in a list
    // that always shows), or a move of the selection by a key.
    virtual void ListChose(bool changed) = 0;
    // A press outside a dropped list.
    virtual void ListCancelled() = 0;
    virtual void ListDoubleClicked() = 0;
    // Where WM_MEASUREITEM and WM_DRAWITEM go, and what they name as the control.
    virtual HWND DrawOwner() const = 0;
    virtual HWND DrawControl() const = 0;

protected:
    ~ListHost() = default;
};

} // namespace vl::user::controls
