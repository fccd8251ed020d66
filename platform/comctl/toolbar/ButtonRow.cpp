/*
 * Positions are worked out from the vector on demand and never cached, so an insert, an erase or a
 * state change leaves no stale rectangle behind. Commands and indices are separate numbers:
 * IndexOf turns a command into an index, and At turns an index into a button or null, so the -1 of
 * a failed search can be passed straight on.
 */
#include "comctl/toolbar/ButtonRow.h"

namespace vl::comctl {

namespace {

bool InCheckGroup(const TBBUTTON& b)
{
    return (b.fsStyle & TBSTYLE_CHECKGROUP) == TBSTYLE_CHECKGROUP;
}

} // namespace

int ButtonRow::IndexOf(int command) const
{
    for (int i = 0; i < Count(); ++i) {
        if (!(m_buttons[static_cast<size_t>(i)].fsStyle & TBSTYLE_SEP) && m_buttons[static_cast<size_t>(i)].idCommand == command)
            return i;
    }
    return -1;
}

TBBUTTON* ButtonRow::At(int index)
{
    return index >= 0 && index < Count() ? &m_buttons[static_cast<size_t>(index)] : nullptr;
}

const TBBUTTON* ButtonRow::At(int index) const
{
    return index >= 0 && index < Count() ? &m_buttons[static_cast<size_t>(index)] : nullptr;
}

bool ButtonRow::Insert(int index, const TBBUTTON& button)
{
    if (index < 0 || index > Count())
        return false;
    m_buttons.insert(m_buttons.begin() + index, button);
    return true;
}

bool ButtonRow::Erase(int index)
{
    if (!At(index))
        return false;
    m_buttons.erase(m_buttons.begin() + index);
    return true;
}

void ButtonRow::SetChecked(int index, bool checked)
{
    TBBUTTON* button = At(index);
    if (!button)
        return;
    // The group is the unbroken run of buttons with both bits around this one. With such buttons
    // at 2 to 4, checking 3 clears 2, 3 and 4, and the code below then sets 3 again.
    if (checked && InCheckGroup(*button)) {
        int first = index, last = index;
        while (first > 0 && InCheckGroup(m_buttons[static_cast<size_t>(first - 1)]))
            --first;
        while (last + 1 < Count() && InCheckGroup(m_buttons[static_cast<size_t>(last + 1)]))
            ++last;
        for (int i = first; i <= last; ++i)
            m_buttons[static_cast<size_t>(i)].fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
    }
    if (checked)
        button->fsState |= TBSTATE_CHECKED;
    else
        button->fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
}

std::optional<RECT> ButtonRow::Rect(int index) const
{
    if (!At(index) || (At(index)->fsState & TBSTATE_HIDDEN))
        return std::nullopt;
    int x = 0;
    // Needs no end test: `index` is known to be valid and shown, so the loop returns on reaching
    // it. With 24-pixel buttons, a default separator at 1 puts button 2 at x = 24 + 8 = 32.
    for (int i = 0;; ++i) {
        const TBBUTTON& b = m_buttons[static_cast<size_t>(i)];
        if (b.fsState & TBSTATE_HIDDEN)
            continue;
        const int width = (b.fsStyle & TBSTYLE_SEP) ? (b.iBitmap > 0 ? b.iBitmap : kSeparatorWidth) : m_buttonSize.cx;
        if (i == index)
            return RECT{x, kTopMargin, x + width, kTopMargin + m_buttonSize.cy};
        x += width;
    }
}

int ButtonRow::HitTest(POINT point) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::optional<RECT> r = Rect(i);
        if (r && PtInRect(&*r, point))
            return i;
    }
    return -1;
}

} // namespace vl::comctl
