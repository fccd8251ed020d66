/*
 * Implements the Global and Local memory calls over malloc, with one locked table that maps
 * handles to blocks. A fixed block's handle is its address; a moveable block gets a made-up
 * number, and a second map leads from its address back to that number. Each change of address must
 * update the maps under the same lock, or Find and HandleOf would go wrong. The Local functions
 * only forward to the Global ones, so both families share handles and lock counts.
 */
#include "errors.h"
#include "globalmem.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

// No block outgrows what a 32-bit process of the platform could have.
constexpr SIZE_T kLargestBlock = 0x7FFFFFFF;
// GMEM_SHARE is accepted but changes nothing; a flag outside this set fails the call.
constexpr UINT kKnownFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE;

class BlockTable {
public:
    static BlockTable& Instance()
    {
        static BlockTable* table = new BlockTable;  // lives as long as the process
        return *table;
    }

    HGLOBAL Allocate(UINT flags, SIZE_T bytes)
    {
        if (flags & ~kKnownFlags) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // The size test comes before malloc, so an oversized request fails with the same error as
        // exhausted memory.
        void* data = bytes <= kLargestBlock ? std::malloc(Storage(bytes)) : nullptr;
        if (data == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (flags & GMEM_ZEROINIT) {
            std::memset(data, 0, bytes);
        }
        bool moveable = (flags & GMEM_MOVEABLE) != 0;
        std::lock_guard guard(m_lock);
        uintptr_t handle = moveable ? NextMoveableHandle() : reinterpret_cast<uintptr_t>(data);
        m_blocks[handle] = Block{data, bytes, Storage(bytes), moveable, 0};
        if (moveable) {
            m_moveableByAddress[data] = handle;
        }
        return reinterpret_cast<HGLOBAL>(handle);
    }

    // Resizes a block, moving it only when it is unlocked. For a fixed block a move changes the
    // handle, so the caller must go on with the returned one; a moveable block keeps its handle.
    HGLOBAL Reallocate(HGLOBAL mem, SIZE_T bytes, UINT flags)
    {
        if (flags & ~kKnownFlags) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        std::lock_guard guard(m_lock);
        auto it = Find(mem);
        if (it == m_blocks.end()) {
            return nullptr;
        }
        unsigned locks = it->second.locks;
        // A locked block may still change size within its capacity. Shrunk from 100 to 40 bytes
        // while locked, it keeps capacity 100 and can grow back to 100 in place, but 101 is
        // refused.
        if (bytes > kLargestBlock || (locks > 0 && Storage(bytes) > it->second.capacity)) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);  // a locked block must stay put
            return nullptr;
        }
        if (locks == 0) {
            // realloc runs under the lock because another thread's malloc may be given the old
            // address at once; its entry can be written only after Move has dropped the old key.
            // On failure the old block stays valid and recorded.
            void* data = std::realloc(it->second.data, Storage(bytes));
            if (data == nullptr) {
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            Move(it, data, Storage(bytes));
        }
        Block& block = it->second;
        // Only the added bytes are cleared: growing from 40 to 100 zeroes bytes 40 to 99.
        // block.size must still hold the old size here.
        if ((flags & GMEM_ZEROINIT) && bytes > block.size) {
            std::memset(static_cast<char*>(block.data) + block.size, 0, bytes - block.size);
        }
        block.size = bytes;
        return reinterpret_cast<HGLOBAL>(block.moveable ? it->first : reinterpret_cast<uintptr_t>(block.data));
    }

    LPVOID Lock(HGLOBAL mem)
    {
        std::lock_guard guard(m_lock);
        auto it = Find(mem);
        if (it == m_blocks.end()) {
            return nullptr;
        }
        Block& block = it->second;
        // Only moveable blocks count locks. A fixed block's count stays 0, so Reallocate may
        // always move it.
        if (block.moveable) {
            ++block.locks;
        }
        return block.data;
    }

    // FALSE has two meanings, told apart by the last error. With two locks held, the first call
    // returns TRUE, the second FALSE with NO_ERROR because the block is now unlocked, and a third
    // FALSE with ERROR_NOT_LOCKED.
    BOOL Unlock(HGLOBAL mem)
    {
        std::lock_guard guard(m_lock);
        auto it = Find(mem);
        if (it == m_blocks.end()) {
            return FALSE;
        }
        Block& block = it->second;
        if (block.moveable && block.locks == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        // The moveable test comes first so that a fixed block's zero count is not decremented,
        // which would wrap it.
        if (block.moveable && --block.locks > 0) {
            return TRUE;
        }
        SetLastError(NO_ERROR);
        return FALSE;
    }

    // Returns null on success and the handle itself on failure, when Find has set the error. Null
    // is accepted and leaves the last error alone.
    HGLOBAL Free(HGLOBAL mem)
    {
        if (mem == nullptr) {
            return nullptr;
        }
        std::lock_guard guard(m_lock);
        auto it = Find(mem);
        if (it == m_blocks.end()) {
            return mem;
        }
        // For a fixed block this erases nothing, as only moveable blocks are in this map.
        m_moveableByAddress.erase(it->second.data);
        std::free(it->second.data);
        m_blocks.erase(it);
        return nullptr;
    }

    SIZE_T Size(HGLOBAL mem)
    {
        std::lock_guard guard(m_lock);
        auto it = Find(mem);
        return it == m_blocks.end() ? 0 : it->second.size;
    }

    // Finds a block by its exact start; an address inside a block is not recognised.
    HGLOBAL HandleOf(LPCVOID address)
    {
        std::lock_guard guard(m_lock);
        auto fixed = m_blocks.find(reinterpret_cast<uintptr_t>(address));
        // A moveable block's key is a number, not an address, so a match on one does not count
        // here.
        if (fixed != m_blocks.end() && !fixed->second.moveable) {
            return reinterpret_cast<HGLOBAL>(fixed->first);
        }
        auto moveable = m_moveableByAddress.find(const_cast<void*>(address));
        if (moveable != m_moveableByAddress.end()) {
            return reinterpret_cast<HGLOBAL>(moveable->second);
        }
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }

private:
    struct Block {
        void* data;
        SIZE_T size;      // exactly as asked
        SIZE_T capacity;  // what `data` holds
        bool moveable;
        unsigned locks;
    };
    using Blocks = std::unordered_map<uintptr_t, Block>;

    // An empty block still has an address of its own.
    static SIZE_T Storage(SIZE_T bytes) { return bytes == 0 ? 1 : bytes; }

    // Moveable handles end in binary 1100: the allocator's addresses are 8-aligned at
    // least, so a handle never equals a fixed block's address.
    uintptr_t NextMoveableHandle() { return (m_nextSerial++ << 4) | 0xC; }

    Blocks::iterator Find(HGLOBAL mem)
    {
        auto it = m_blocks.find(reinterpret_cast<uintptr_t>(mem));
        if (it == m_blocks.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
        }
        return it;
    }

    // Records the block's new address; a fixed block's handle moves with it.
    void Move(Blocks::iterator& it, void* data, SIZE_T capacity)
    {
        Block block = it->second;
        m_moveableByAddress.erase(block.data);
        block.data = data;
        block.capacity = capacity;
        if (block.moveable) {
            m_moveableByAddress[data] = it->first;
            it->second = block;
            return;
        }
        m_blocks.erase(it);
        it = m_blocks.emplace(reinterpret_cast<uintptr_t>(data), block).first;
    }

    std::mutex m_lock;  // guards every member below
    Blocks m_blocks;    // by handle
    std::unordered_map<void*, uintptr_t> m_moveableByAddress;
    uintptr_t m_nextSerial = 0x100;
};

} // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) { return BlockTable::Instance().Allocate(flags, bytes); }
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) { return BlockTable::Instance().Reallocate(mem, bytes, flags); }
LPVOID GlobalLock(HGLOBAL mem) { return BlockTable::Instance().Lock(mem); }
BOOL GlobalUnlock(HGLOBAL mem) { return BlockTable::Instance().Unlock(mem); }
HGLOBAL GlobalFree(HGLOBAL mem) { return BlockTable::Instance().Free(mem); }
SIZE_T GlobalSize(HGLOBAL mem) { return BlockTable::Instance().Size(mem); }
HGLOBAL GlobalHandle(LPCVOID address) { return BlockTable::Instance().HandleOf(address); }

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return GlobalAlloc(flags, bytes); }
HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags) { return GlobalReAlloc(mem, bytes, flags); }
LPVOID LocalLock(HLOCAL mem) { return GlobalLock(mem); }
BOOL LocalUnlock(HLOCAL mem) { return GlobalUnlock(mem); }
HLOCAL LocalFree(HLOCAL mem) { return GlobalFree(mem); }
SIZE_T LocalSize(HLOCAL mem) { return GlobalSize(mem); }
