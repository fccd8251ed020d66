/*
 * Keeps the image lists in one map from handle to owning pointer, with a lock taken for each
 * insertion, lookup and removal. The lock covers the map alone: a looked-up pointer is used after
 * it is released, so no list may be destroyed while another call works on it.
 */
#include "ImageList.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace vl::comctl {

namespace {

// Handles are numbers never reused, so a destroyed list's handle stays invalid.
struct Table {
    std::mutex lock;
    std::unordered_map<uintptr_t, std::unique_ptr<ImageList>> lists;
    uintptr_t next = 0x1000;
};

Table& TheTable()
{
    static Table table;
    return table;
}

} // namespace

HIMAGELIST InsertImageList(std::unique_ptr<ImageList> list)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const uintptr_t key = table.next;
    // Handles run 0x1000, 0x1004, 0x1008, so a null handle finds no list.
    table.next += 4;
    table.lists.emplace(key, std::move(list));
    return reinterpret_cast<HIMAGELIST>(key);
}

ImageList* ResolveImageList(HIMAGELIST handle)
{
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.lists.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.lists.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second.get();
}

bool DestroyImageList(HIMAGELIST handle)
{
    // Declared before the guard and so destroyed after it: the list's icons are freed once the
    // lock is released.
    std::unique_ptr<ImageList> doomed;
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.lists.find(reinterpret_cast<uintptr_t>(handle));
    if (it == table.lists.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    doomed = std::move(it->second);
    table.lists.erase(it);
    return true;
}

} // namespace vl::comctl
