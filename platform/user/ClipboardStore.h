// Where the clipboard's content lives between openers: the desktop's store file, or the
// process's own memory when the desktop is refused. The OLE clipboard keeps its data
// here too.
#pragma once

#include "kernel/types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vl::user {

struct ClipboardEntry {
    UINT format = 0;
    std::string name;  // a registered format's name, as the setter spelled it
    std::string bytes;
};

struct ClipboardContent {
    DWORD sequence = 0;  // counts the changes put in the store
    uint32_t owner = 0;  // the owner window's handle value
    std::vector<ClipboardEntry> entries;  // in the order they were set

    const ClipboardEntry* Find(UINT format) const;
    ClipboardEntry& Put(UINT format);  // the format's entry, added at the end when new
};

class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    // The one opener's hold, taken without waiting: false while anyone else has it. A
    // process that ends lets go of it.
    virtual bool TryHold() = 0;
    virtual void Release() = 0;
    // Empty content when there is none or it is damaged.
    virtual ClipboardContent Read() const = 0;
    // Only by the holder; the content is replaced whole or not at all.
    virtual bool Write(const ClipboardContent& content) = 0;
};

// The store of the desktop this process uses now, else the process's own.
std::unique_ptr<ClipboardStore> CurrentClipboardStore();

} // namespace vl::user
