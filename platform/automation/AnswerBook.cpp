/*
 * Matches a modal window against the script's rules and picks the answer. Rules are appended under
 * the lock; a search copies them and tries them from newest to oldest, locating selector windows
 * afresh each time. A selector that cannot be resolved counts as no match.
 */
#include "AnswerBook.h"

namespace vl::automation {

namespace {

bool Applies(ScriptTarget& target, const AnswerRule& rule, const SearchContext& context, const ModalWindow& modal)
{
    switch (rule.kind) {
    case AnswerRule::Kind::AnyMessageBox: return modal.messageBox;
    case AnswerRule::Kind::MessageBoxText: return modal.messageBox && modal.text == rule.text;
    case AnswerRule::Kind::MessageBoxContains:
        return modal.messageBox && modal.text.find(rule.text) != std::string::npos;
    case AnswerRule::Kind::Owner: {
        const Reading<HWND> owner = LocateWindow(target, rule.selector, context);
        // The selector may name a control inside the owner, so its top-level window is compared. A
        // modal window without an owner never matches.
        return owner.Ok() && modal.owner && TopLevelOf(target, owner.Value()) == modal.owner;
    }
    case AnswerRule::Kind::Dialog: {
        const Reading<HWND> dialog = LocateWindow(target, rule.selector, context);
        return dialog.Ok() && dialog.Value() == modal.window;
    }
    }
    return false;
}

} // namespace

void AnswerBook::Add(const AnswerRule& rule, const SearchContext& context)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.push_back({rule, context});
}

void AnswerBook::Clear()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_entries.clear();
}

std::optional<Answer> AnswerBook::Find(ScriptTarget& target, const ModalWindow& modal) const
{
    // Matching reads windows, so it runs on a copy, outside the lock.
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        entries = m_entries;
    }
    // With rules A then B both matching, B's answer is returned.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (Applies(target, entry->rule, entry->context, modal))
            return Answer{entry->rule.typed, entry->rule.button};
    }
    return std::nullopt;
}

} // namespace vl::automation
