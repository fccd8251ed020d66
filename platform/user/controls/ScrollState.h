// A scroll bar's range, page and position, and the parts of a bar a click can land on;
// shared by the "ScrollBar" control and the scroll bars of a window's frame.
#pragma once

#include "user/listcontrols.h"
#include "user/user.h"

namespace vl::user::controls {

class ScrollState {
public:
    // Takes the fields fMask names and keeps the position inside the range.
    int Set(const SCROLLINFO& info);
    void Get(SCROLLINFO* info) const;
    int Pos() const { return m_pos; }
    int MaxPos() const;
    int Min() const { return m_min; }
    int Max() const { return m_max; }

private:
    int m_min = 0;
    int m_max = 0;
    UINT m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
};

// The SB_ code for a click at `along` pixels on a bar `length` long and `thickness` wide
// (arrows at both ends, a thumb between); SB_ENDSCROLL when it lands on the thumb.
WORD ScrollCodeAt(const ScrollState& state, int length, int thickness, int along);

// A click at a client point of `hwnd` that lies on its WS_VSCROLL bar becomes WM_VSCROLL to
// it, then SB_ENDSCROLL. False when the point is not on the bar.
bool ClickWindowScrollBar(HWND hwnd, POINT client);

} // namespace vl::user::controls
