/*
 * Resolves a selector to a window handle, one part after another, each search starting from the
 * window the part before it found. Captions, ids and classes gather candidates with their facts
 * and let Pick choose; the other kinds ask the target or the remembered names directly. The first
 * part that fails ends the search, and its message names the parts resolved up to then.
 */
#include "WindowSearch.h"

#include "kernel/AsciiCase.h"

#include <algorithm>

namespace vl::automation {

namespace {

// The facts are read once when the window is collected, so matching and the visible-first order
// judge the same state.
struct Candidate {
    HWND window;
    WindowFacts facts;
};

// `window` (when `withSelf`) and everything below it, depth first.
void Collect(ScriptTarget& target, HWND window, bool withSelf, std::vector<Candidate>& out)
{
    if (withSelf) {
        std::optional<WindowFacts> facts = target.Describe(window);
        // A window that is already gone is skipped together with everything below it.
        if (!facts)
            return;
        out.push_back({window, std::move(*facts)});
    }
    for (HWND child : target.Children(window))
        Collect(target, child, true, out);
}

bool Matches(const SelectorPart& part, const WindowFacts& facts)
{
    switch (part.kind) {
    case PartKind::Caption: return facts.text == part.text;
    case PartKind::CaptionContains: return facts.text.find(part.text) != std::string::npos;
    case PartKind::ControlId: return facts.id == part.id;
    case PartKind::ClassName: return vl::kernel::EqualsIgnoringAsciiCase(facts.className, part.text);
    // The remaining kinds are resolved in LocateWindow without candidates and never match here.
    default: return false;
    }
}

std::string PartText(const SelectorPart& part)
{
    return ToString(Selector{{part}});
}

// The part's match among `candidates`: visible ones first, each group in search order.
Reading<HWND> Pick(const SelectorPart& part, std::vector<Candidate> candidates, const std::string& wanted)
{
    std::erase_if(candidates, [&](const Candidate& c) { return !Matches(part, c.facts); });
    // The partition must be stable to keep search order within each group. If the matches are A
    // (hidden), B and C, the order becomes B, C, A: index 0 gives B and index 2 gives A.
    std::stable_partition(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.facts.visible; });
    if (part.index < candidates.size())
        return candidates[part.index].window;
    // With two matches, `[2]` fails with "only 2", since the index counts from 0.
    return Outcome::Failed(wanted, candidates.empty() ? "none" : "only " + std::to_string(candidates.size()));
}

Reading<HWND> Remembered(ScriptTarget& target, const std::string& name, const SearchContext& context)
{
    const std::string wanted = "the window $" + name;
    const auto found = context.names.find(name);
    if (found == context.names.end())
        return Outcome::Failed(wanted, "no window remembered by that name");
    // A remembered handle may outlive its window, so it is checked before use.
    if (!target.Describe(found->second))
        return Outcome::Failed(wanted, "it destroyed");
    return found->second;
}

} // namespace

// Climbs the parent links until a window has none. Gives null when `window` is null or when a
// window on the way up is gone.
HWND TopLevelOf(ScriptTarget& target, HWND window)
{
    while (window) {
        const std::optional<WindowFacts> facts = target.Describe(window);
        if (!facts)
            return nullptr;
        if (!facts->parent)
            return window;
        window = facts->parent;
    }
    return nullptr;
}

Reading<HWND> LocateWindow(ScriptTarget& target, const Selector& selector, const SearchContext& context)
{
    HWND current = nullptr;
    std::string found;  // the parts resolved so far, for messages
    for (const SelectorPart& part : selector.parts) {
        // Built before `found` grows: for `@"Options" #5` the second part reads `a window #5
        // inside @"Options"`.
        const std::string wanted = "a window " + PartText(part) + (found.empty() ? "" : " inside " + found);
        Reading<HWND> next = Outcome::Failed(wanted, "none");
        switch (part.kind) {
        case PartKind::Caption:
        case PartKind::CaptionContains: {
            std::vector<Candidate> windows;
            for (HWND window : target.TopLevelWindows()) {
                if (std::optional<WindowFacts> facts = target.Describe(window))
                    windows.push_back({window, std::move(*facts)});
            }
            next = Pick(part, std::move(windows), wanted);
            break;
        }
        case PartKind::ControlId:
        case PartKind::ClassName: {
            std::vector<Candidate> windows;
            // The scope counts only for the first part; after that `current` is set. Neither the
            // found window nor the scope window itself is a candidate, only what lies below it.
            if (current) {
                Collect(target, current, false, windows);
            } else if (context.scope) {
                if (!target.Describe(context.scope))
                    return Outcome::Failed("the window of 'use'", "it destroyed");
                Collect(target, context.scope, false, windows);
            } else {
                for (HWND window : target.TopLevelWindows())
                    Collect(target, window, true, windows);
            }
            next = Pick(part, std::move(windows), wanted);
            break;
        }
        case PartKind::Focus:
        case PartKind::Active: {
            const bool focus = part.kind == PartKind::Focus;
            if (HWND window = focus ? target.Focus() : target.ActiveWindow())
                next = window;
            else
                next = Outcome::Failed(focus ? "the focus window" : "the active window", "none");
            break;
        }
        case PartKind::Named:
            next = Remembered(target, part.text, context);
            break;
        case PartKind::TopLevel:
            // Goes up from the window found so far: in `#10098 < #1` the id 1 is then searched in
            // the whole top-level window that holds 10098.
            if (HWND top = TopLevelOf(target, current))
                next = top;
            else
                next = Outcome::Failed(wanted, "it destroyed");
            break;
        }
        if (!next.Ok())
            return next;
        current = next.Value();
        found += (found.empty() ? "" : " ") + PartText(part);
    }
    return current;
}

} // namespace vl::automation
