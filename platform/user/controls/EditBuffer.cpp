/*
 * Edits a string together with an anchor and a caret, both kept inside the text. Erase first
 * selects what it is to remove and passes it to Replace, which saves the text and both positions
 * when the change is undoable. Undo exchanges the live state with that saved one.
 */
#include "user/controls/EditBuffer.h"

#include <algorithm>

namespace vl::user::controls {

void EditBuffer::SetText(std::string text)
{
    m_text = std::move(text);
    m_anchor = m_caret = 0;
    m_canUndo = false;
}

void EditBuffer::Select(size_t anchor, size_t caret)
{
    m_anchor = std::min(anchor, m_text.size());
    m_caret = std::min(caret, m_text.size());
}

bool EditBuffer::Replace(std::string_view text, bool undoable)
{
    // Selected text counts as room: with a limit of 10, 8 characters and 3 of them selected, 5
    // stay and 5 more fit.
    const size_t kept = m_text.size() - (SelEnd() - SelStart());
    const size_t room = m_limit > kept ? m_limit - kept : 0;
    const bool fits = text.size() <= room;
    if (!fits)
        text = text.substr(0, room);
    if (text.empty() && !HasSelection())
        return fits;
    if (undoable) {
        m_undoText = m_text;
        m_undoAnchor = m_anchor;
        m_undoCaret = m_caret;
        m_canUndo = true;
    }
    const size_t at = SelStart();
    m_text.replace(at, SelEnd() - at, text);
    m_anchor = m_caret = at + text.size();
    return fits;
}

bool EditBuffer::Erase(bool forward)
{
    if (!HasSelection()) {
        if (forward ? m_caret >= m_text.size() : m_caret == 0)
            return false;
        // A CR LF pair goes as one.
        const bool pair = forward ? m_text.compare(m_caret, 2, "\r\n") == 0
                                  : m_caret >= 2 && m_text.compare(m_caret - 2, 2, "\r\n") == 0;
        const size_t width = pair ? 2 : 1;
        m_anchor = forward ? m_caret + width : m_caret - width;
    }
    Replace({}, true);
    return true;
}

bool EditBuffer::Undo()
{
    if (!m_canUndo)
        return false;
    // The swap keeps the newer state, and m_canUndo stays set, so the next call redoes.
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    return true;
}

} // namespace vl::user::controls
