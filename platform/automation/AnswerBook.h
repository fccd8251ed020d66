// The rules of `answer`: which message boxes and dialogs the script answers, and how.
// The script's thread adds and drops rules; the thread that starts a modal loop asks
// for the answer, so the book is shared under a lock.
#pragma once

#include "Script.h"
#include "WindowSearch.h"

#include <mutex>
#include <optional>
#include <vector>

namespace vl::automation {

// A message box or modal dialog that is about to wait for the user.
struct ModalWindow {
    HWND window = nullptr;
    HWND owner = nullptr;     // top-level, or NULL
    bool messageBox = false;
    std::string text;         // a message box's text
};

struct Answer {
    std::vector<ControlText> typed;
    uint32_t button = kIdOk;
};

class AnswerBook {
public:
    // Selectors in `rule` are resolved when a window appears, with the scope and names
    // in force when the rule was given.
    void Add(const AnswerRule& rule, const SearchContext& context);
    void Clear();

    // The newest rule's answer for `modal`, or nothing: it then waits for a person.
    std::optional<Answer> Find(ScriptTarget& target, const ModalWindow& modal) const;

private:
    struct Entry {
        AnswerRule rule;
        SearchContext context;
    };
    mutable std::mutex m_lock;
    std::vector<Entry> m_entries;  // guarded by m_lock; oldest first
};

} // namespace vl::automation
