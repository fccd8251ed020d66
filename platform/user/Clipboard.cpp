/*
 * Implements the clipboard calls over a store that outlives each opener. OpenClipboard takes the
 * store's hold and reads its content into the process's open state; setting, getting, emptying and
 * enumerating then work on that copy, and only for the thread that opened it. CloseClipboard
 * writes the copy back if it changed, frees the memory blocks handed in or out, and lets go of the
 * hold. Queries such as IsClipboardFormatAvailable need no opening and read the open copy or the
 * store.
 */
#include "user/clipboard.h"

#include "user/Atoms.h"
#include "user/ClipboardStore.h"
#include "user/desktop/Desktop.h"
#include "user/user.h"

#include "kernel/globalmem.h"

#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

namespace vl::user {

namespace {

// Atoms from the table that AddAtomName fills start here, so a format at or above this number has
// a name to look up.
constexpr UINT kFirstRegisteredFormat = 0xC000;

// The clipboard while a thread of this process has it open: the store's content with the
// opener's changes, put in the store as it closes.
struct OpenClipboardState {
    std::unique_ptr<ClipboardStore> store;
    DWORD thread = 0;
    HWND window = nullptr;
    ClipboardContent content;
    bool changed = false;
    // Blocks the clipboard owns: given to SetClipboardData or made for GetClipboardData.
    std::map<UINT, HGLOBAL> blocks;

    void FreeBlock(UINT format)
    {
        auto it = blocks.find(format);
        if (it == blocks.end())
            return;
        GlobalFree(it->second);
        blocks.erase(it);
    }
    void FreeBlocks()
    {
        for (const auto& [format, block] : blocks)
            GlobalFree(block);
        blocks.clear();
    }
};

struct ClipboardState {
    std::mutex lock;  // guards open; never held while a window gets a message
    std::optional<OpenClipboardState> open;
};

ClipboardState& State()
{
    static auto* state = new ClipboardState;  // lives as long as the process
    return *state;
}

// The open clipboard when the calling thread opened it, else nullptr with
// ERROR_CLIPBOARD_NOT_OPEN. Call with State().lock held.
OpenClipboardState* OpenedHere()
{
    // The opening belongs to a thread, not to the process: another thread of the same process gets
    // the error too.
    std::optional<OpenClipboardState>& open = State().open;
    if (open && open->thread == GetCurrentThreadId())
        return &*open;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
}

// What any thread sees of the clipboard: its opener's view while this process has it
// open, else what the store holds.
template <typename Use>
auto WithContent(Use use)
{
    {
        std::lock_guard guard(State().lock);
        if (State().open)
            return use(State().open->content);
    }
    // Reached only when this process does not have the clipboard open; the store is then read
    // afresh on each call, after the lock is released.
    return use(CurrentClipboardStore()->Read());
}

// The content keeps the owner as 32 bits, narrowed in EmptyClipboard; this widens it back without
// sign extension.
HWND HandleFromValue(uint32_t value)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

// These formats carry handles of other kinds instead of global memory, so there are no bytes to
// copy; SetClipboardData refuses them.
bool IsGdiHandleFormat(UINT format)
{
    return format == CF_BITMAP || format == CF_METAFILEPICT || format == CF_PALETTE || format == CF_ENHMETAFILE;
}

// Takes the full GlobalSize of the block, zero bytes included, with no regard to a text
// terminator. Gives nothing when the block cannot be locked.
std::optional<std::string> CopyOfBlock(HGLOBAL data)
{
    const void* bytes = GlobalLock(data);
    if (!bytes)
        return std::nullopt;
    std::string copy(static_cast<const char*>(bytes), GlobalSize(data));
    GlobalUnlock(data);
    return copy;
}

// The block belongs to the caller; GetClipboardData records it in `blocks` so that it is freed
// with the others.
HGLOBAL BlockOf(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block)
        return nullptr;
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

} // namespace

} // namespace vl::user

using namespace vl::user;

BOOL OpenClipboard(HWND owner)
{
    if (owner && !IsWindow(owner)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const DWORD thread = GetCurrentThreadId();
    {
        std::lock_guard guard(State().lock);
        if (State().open) {
            // Opening again with the same window succeeds but is not counted: a single
            // CloseClipboard ends it. The same thread with another window is refused.
            if (State().open->thread == thread && State().open->window == owner)
                return TRUE;
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    std::unique_ptr<ClipboardStore> store = CurrentClipboardStore();
    if (!store->TryHold()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    OpenClipboardState opened;
    // Read only once the hold is taken, so that nobody can write between this read and the write
    // at closing.
    opened.content = store->Read();
    opened.store = std::move(store);
    opened.thread = thread;
    opened.window = owner;
    std::lock_guard guard(State().lock);
    // The hold is the desktop's one, so no other thread can have come in meanwhile.
    State().open = std::move(opened);
    return TRUE;
}

BOOL CloseClipboard()
{
    std::lock_guard guard(State().lock);
    OpenClipboardState* open = OpenedHere();
    if (!open)
        return FALSE;
    bool written = true;
    // Closing without a change leaves the store and its sequence number alone. A session counts
    // once however much it did: from 7, an emptying and two settings give 8.
    if (open->changed) {
        ++open->content.sequence;
        // Must come before Release, as a store takes a write only from its holder.
        written = open->store->Write(open->content);
    }
    // Handles got from GetClipboardData end here, so a caller must copy what it needs before
    // closing.
    open->FreeBlocks();
    open->store->Release();
    // The clipboard closes even when the write failed; the changes are then lost and FALSE reports
    // it.
    State().open.reset();
    if (!written) {
        SetLastError(ERROR_WRITE_FAULT);
        return FALSE;
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    HWND previousOwner;
    {
        std::lock_guard guard(State().lock);
        OpenClipboardState* open = OpenedHere();
        if (!open)
            return FALSE;
        // Read before the next lines replace it. The new owner is the window given to
        // OpenClipboard, so opening with null leaves the clipboard without one.
        previousOwner = HandleFromValue(open->content.owner);
        open->content.entries.clear();
        open->content.owner = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(open->window));
        open->changed = true;
        open->FreeBlocks();
    }
    // A window in another process hears of it by a posted message, one of this process at once.
    if (previousOwner && IsWindow(previousOwner)) {
        if (vl::user::desktop::IsRemoteHandle(previousOwner))
            PostMessageA(previousOwner, WM_DESTROYCLIPBOARD, 0, 0);
        else
            SendMessageA(previousOwner, WM_DESTROYCLIPBOARD, 0, 0);
    }
    return TRUE;
}

// On success the block belongs to the clipboard and the caller must not free it; on failure it
// stays the caller's. The checks all come before the content is touched, so a refused call changes
// nothing.
HANDLE SetClipboardData(UINT format, HANDLE data)
{
    if (format == 0 || IsGdiHandleFormat(format) || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string name = format >= kFirstRegisteredFormat ? AtomName(static_cast<ATOM>(format)) : std::string();
    std::lock_guard guard(State().lock);
    OpenClipboardState* open = OpenedHere();
    if (!open)
        return nullptr;
    // One block under two formats would be freed twice when the clipboard closes.
    for (const auto& [held, block] : open->blocks) {
        if (block == data && held != format) {
            SetLastError(ERROR_INVALID_PARAMETER);  // the clipboard's own block of another format
            return nullptr;
        }
    }
    // The bytes are copied now, so later writes into the block do not reach the store.
    std::optional<std::string> bytes = CopyOfBlock(data);
    if (!bytes) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (bytes->size() > std::numeric_limits<uint32_t>::max()) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    ClipboardEntry& entry = open->content.Put(format);
    entry.name = name;
    entry.bytes = std::move(*bytes);
    open->changed = true;
    // Setting the same handle again must not free it, as it is about to be recorded once more; a
    // different earlier block of this format is no longer needed.
    if (auto it = open->blocks.find(format); it != open->blocks.end() && it->second != data)
        open->FreeBlock(format);
    open->blocks[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    std::lock_guard guard(State().lock);
    OpenClipboardState* open = OpenedHere();
    if (!open)
        return nullptr;
    // Asking again gives the same handle, and a block set in this session comes back as it is. The
    // clipboard keeps ownership in both cases.
    if (auto it = open->blocks.find(format); it != open->blocks.end())
        return it->second;
    const ClipboardEntry* entry = open->content.Find(format);
    if (!entry) {
        SetLastError(ERROR_NOT_FOUND);
        return nullptr;
    }
    HGLOBAL block = BlockOf(entry->bytes);
    if (block)
        open->blocks[format] = block;
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    return WithContent([format](const ClipboardContent& c) { return c.Find(format) ? TRUE : FALSE; });
}

int CountClipboardFormats()
{
    return WithContent([](const ClipboardContent& c) { return static_cast<int>(c.entries.size()); });
}

UINT EnumClipboardFormats(UINT format)
{
    std::lock_guard guard(State().lock);
    const OpenClipboardState* open = OpenedHere();
    if (!open)
        return 0;
    // A result of 0 means either the end or a failure; clearing the error lets the caller tell
    // them apart.
    SetLastError(NO_ERROR);
    const std::vector<ClipboardEntry>& entries = open->content.entries;
    if (format == 0)
        return entries.empty() ? 0 : entries.front().format;
    // With formats 1 and 13 held, 0 gives 1, 1 gives 13 and 13 gives 0. The bound leaves out the
    // last entry, which has no successor; a format not held also ends in 0.
    for (size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i].format == format)
            return entries[i + 1].format;
    }
    return 0;
}

HWND GetClipboardOwner()
{
    const HWND owner = WithContent([](const ClipboardContent& c) { return HandleFromValue(c.owner); });
    // An owner that is gone (its process may have ended) is no owner.
    return owner && IsWindow(owner) ? owner : nullptr;
}

DWORD GetClipboardSequenceNumber()
{
    return WithContent([](const ClipboardContent& c) { return c.sequence; });
}

UINT RegisterClipboardFormatA(LPCSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return AddAtomName(name);
}

int GetClipboardFormatNameA(UINT format, LPSTR buffer, int bufferMax)
{
    if (!buffer || bufferMax <= 0 || format < kFirstRegisteredFormat || format > 0xFFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string name = AtomName(static_cast<ATOM>(format));
    if (name.empty()) {
        // A format without an atom name here may still carry the name its setter stored with the
        // entry.
        name = WithContent([format](const ClipboardContent& c) {
            const ClipboardEntry* entry = c.Find(format);
            return entry ? entry->name : std::string();
        });
    }
    if (name.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // One byte is kept for the terminator: a buffer of 6 gets "Shell" of "Shell IDList Array", and
    // the result is 5. The check above keeps the subtraction from going below zero.
    const size_t copied = std::min(name.size(), static_cast<size_t>(bufferMax) - 1);
    std::memcpy(buffer, name.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
