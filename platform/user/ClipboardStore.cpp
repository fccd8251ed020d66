/*
 * Chooses where clipboard content is kept and supplies the in-memory store used when there is no
 * desktop directory. Each MemoryStore is a light object over one shared ProcessClipboard, so
 * content stays when the object goes. A user takes the hold, reads, writes and releases; reading
 * needs no hold.
 */
#include "user/ClipboardStore.h"

#include "user/desktop/ClipboardFile.h"
#include "user/desktop/Desktop.h"

#include <algorithm>
#include <mutex>

namespace vl::user {

namespace {

// The clipboard of a process without a desktop.
struct ProcessClipboard {
    std::mutex lock;  // guards held and content
    bool held = false;
    ClipboardContent content;
};

ProcessClipboard& Own()
{
    static auto* clipboard = new ProcessClipboard;  // lives as long as the process
    return *clipboard;
}

class MemoryStore : public ClipboardStore {
public:
    // A store dropped while holding frees the clipboard for the next opener.
    ~MemoryStore() override { Release(); }

    bool TryHold() override
    {
        std::lock_guard guard(Own().lock);
        if (Own().held)
            return false;
        Own().held = m_holding = true;
        return true;
    }

    void Release() override
    {
        std::lock_guard guard(Own().lock);
        // Only the object that took the hold can end it; for the others this does nothing, so
        // releasing twice is harmless.
        if (m_holding)
            Own().held = m_holding = false;
    }

    ClipboardContent Read() const override
    {
        std::lock_guard guard(Own().lock);
        return Own().content;
    }

    bool Write(const ClipboardContent& content) override
    {
        std::lock_guard guard(Own().lock);
        if (!m_holding)
            return false;
        Own().content = content;
        return true;
    }

private:
    bool m_holding = false;
};

} // namespace

// The pointer holds only until `entries` next changes.
const ClipboardEntry* ClipboardContent::Find(UINT format) const
{
    auto it = std::find_if(entries.begin(), entries.end(), [format](const ClipboardEntry& e) { return e.format == format; });
    return it == entries.end() ? nullptr : &*it;
}

// An existing entry keeps its place and its old name and bytes, which the caller overwrites. The
// reference ends when another entry is added.
ClipboardEntry& ClipboardContent::Put(UINT format)
{
    auto it = std::find_if(entries.begin(), entries.end(), [format](const ClipboardEntry& e) { return e.format == format; });
    if (it != entries.end())
        return *it;
    ClipboardEntry& added = entries.emplace_back();
    added.format = format;
    return added;
}

std::unique_ptr<ClipboardStore> CurrentClipboardStore()
{
    if (const std::optional<std::string> dir = desktop::CurrentDirectory())
        return desktop::DesktopClipboardStore(*dir);
    return std::make_unique<MemoryStore>();
}

} // namespace vl::user
