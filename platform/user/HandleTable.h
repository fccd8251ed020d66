// The objects behind a kind of user handle (menus, accelerator tables). A handle's value
// is never given out twice in a process, whatever its kind, so a stale or foreign handle
// is simply not found. Values start above 0xFFFF and stay below 2^32: a pop-up's handle can
// stand in a UINT command id without meeting a real command.
#pragma once

#include "kernel/types.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace vl::user {

// The next handle value of any kind.
uintptr_t NextHandleValue();

template<typename Object, typename Handle>
class HandleTable {
public:
    // Every other member wants this lock held.
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(m_mutex); }

    Handle Add(std::unique_ptr<Object> object)
    {
        const uintptr_t value = NextHandleValue();
        m_objects.emplace(value, std::move(object));
        return reinterpret_cast<Handle>(value);
    }

    Object* Find(Handle handle) const
    {
        const auto it = m_objects.find(reinterpret_cast<uintptr_t>(handle));
        return it == m_objects.end() ? nullptr : it->second.get();
    }

    std::unique_ptr<Object> Take(Handle handle)
    {
        const auto node = m_objects.extract(reinterpret_cast<uintptr_t>(handle));
        return node ? std::move(node.mapped()) : nullptr;
    }

private:
    std::mutex m_mutex;
    std::unordered_map<uintptr_t, std::unique_ptr<Object>> m_objects;
};

} // namespace vl::user
