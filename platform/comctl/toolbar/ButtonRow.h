// A toolbar's buttons and their layout: one row from the left, hidden buttons taking no
// room, a separator as wide as its iBitmap says (or the default gap).
#pragma once

#include "comctl/toolbar.h"

#include <optional>
#include <vector>

namespace vl::comctl {

class ButtonRow {
public:
    static constexpr int kTopMargin = 2;
    static constexpr int kBottomMargin = 2;
    static constexpr int kSeparatorWidth = 8;

    int Count() const { return static_cast<int>(m_buttons.size()); }
    // The index of the button with this command, or -1.
    int IndexOf(int command) const;
    TBBUTTON* At(int index);
    const TBBUTTON* At(int index) const;
    // Before `index`; `index` == Count() appends.
    bool Insert(int index, const TBBUTTON& button);
    bool Erase(int index);

    // Checks (or unchecks) a button; checking one of a check group unchecks the others of
    // its group, the run of group buttons it stands in.
    void SetChecked(int index, bool checked);

    void SetButtonSize(SIZE size) { m_buttonSize = size; }
    SIZE ButtonSize() const { return m_buttonSize; }
    // Where the button is, in client coordinates; nothing when hidden or absent.
    std::optional<RECT> Rect(int index) const;
    // The button under `point` (separators included), or -1.
    int HitTest(POINT point) const;
    int Height() const { return kTopMargin + m_buttonSize.cy + kBottomMargin; }

private:
    std::vector<TBBUTTON> m_buttons;
    SIZE m_buttonSize{24, 22};
};

} // namespace vl::comctl
