// The editing hold on an item, shared by every client of every process.
//
// Each item directory has one lock file, ".vlio-holds", that is never deleted. An item's
// file name (ignoring case) picks a pair of bytes in it: the first is the editing hold,
// taken with an open-file-description lock (F_OFD_SETLK) for as long as an open with
// VLIO_HOLD_FOR_EDIT lasts; the second serialises changes to the file (write, rename,
// delete) for the moment they take. Locks on the item file itself would not do: every
// save replaces the file by another. The kernel drops the locks when a process ends, so
// a crashed editor leaves no stale hold.
#pragma once

#include "kernel/types.h"

#include <memory>
#include <string>

namespace vlio {

class ItemLock {
public:
    // The editing hold on `fileName` in `hostDir`, or nullptr with `error` set
    // (VLIO_ERROR_ITEM_IN_USE when another holds it).
    static std::unique_ptr<ItemLock> Hold(const std::string& hostDir, const std::string& fileName, DWORD& error);

    // Exclusive right to change the file for this object's life: waits for another change
    // to end, and fails with VLIO_ERROR_ITEM_IN_USE when someone else holds the item for
    // editing (`heldByCaller`: the caller's own hold, which does not count).
    static std::unique_ptr<ItemLock> Change(const std::string& hostDir, const std::string& fileName,
                                            bool heldByCaller, DWORD& error);

    ~ItemLock();
    ItemLock(const ItemLock&) = delete;
    ItemLock& operator=(const ItemLock&) = delete;

private:
    explicit ItemLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace vlio
