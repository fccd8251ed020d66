// An edit control's text and selection, its limit and one step of undo, apart from any
// window: the edit turns messages and keys into these operations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace vl::user::controls {

class EditBuffer {
public:
    const std::string& Text() const { return m_text; }
    size_t Size() const { return m_text.size(); }
    // The caret is where a Shift-extended selection moves; the anchor stays.
    size_t Anchor() const { return m_anchor; }
    size_t Caret() const { return m_caret; }
    size_t SelStart() const { return std::min(m_anchor, m_caret); }
    size_t SelEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::string_view Selected() const { return std::string_view(m_text).substr(SelStart(), SelEnd() - SelStart()); }

    size_t Limit() const { return m_limit; }
    void SetLimit(size_t limit) { m_limit = limit; }

    // Not limited; the caret goes to the start and undo forgets.
    void SetText(std::string text);
    // Positions past the end mean the end.
    void Select(size_t anchor, size_t caret);
    // Replaces the selection with as much of `text` as the limit leaves room for and puts
    // the caret after it. False when some of `text` did not fit.
    bool Replace(std::string_view text, bool undoable);
    // Removes the selection, or the character before (forward: after) the caret.
    bool Erase(bool forward);

    bool CanUndo() const { return m_canUndo; }
    // Goes back to the text before the last undoable change; undoing again redoes it.
    bool Undo();
    void ForgetUndo() { m_canUndo = false; }

private:
    std::string m_text;
    size_t m_anchor = 0;
    size_t m_caret = 0;
    size_t m_limit = 0x7FFF;
    bool m_canUndo = false;
    std::string m_undoText;
    size_t m_undoAnchor = 0;
    size_t m_undoCaret = 0;
};

} // namespace vl::user::controls
