#include "GdiObject.h"

#include <mutex>
#include <vector>

namespace vl::gdi {

namespace {

struct Slot {
    std::shared_ptr<GdiObject> object;
    uint32_t generation = 0;
    bool stock = false;
    int selections = 0;
    bool deletePending = false;
};

// The table's slots; every access holds the lock.
std::mutex g_lock;
std::vector<Slot> g_slots;
std::vector<size_t> g_free;

// Generations start at 1, so a handle is never below 2^32 and no kernel handle (small
// multiples of four) or null pointer is ever taken for one.
HGDIOBJ Encode(size_t index, uint32_t generation)
{
    return reinterpret_cast<HGDIOBJ>((static_cast<uintptr_t>(generation) << 32) |
                                     (static_cast<uintptr_t>(index + 1) << 2));
}

// A slot whose deletion is pending is still found by the selection counting.
Slot* Find(HGDIOBJ h, bool includePending = false)
{
    const uintptr_t v = reinterpret_cast<uintptr_t>(h);
    if (v & 3)
        return nullptr;
    const size_t index = static_cast<size_t>((v & 0xFFFFFFFFu) >> 2);
    const uint32_t generation = static_cast<uint32_t>(v >> 32);
    if (index == 0 || index > g_slots.size())
        return nullptr;
    Slot& s = g_slots[index - 1];
    if (!s.object || s.generation != generation || (s.deletePending && !includePending))
        return nullptr;
    return &s;
}

// Frees a slot; the object is handed back so it dies after the lock is released
// (a DC's destructor releases its selections through this table).
std::shared_ptr<GdiObject> Free(Slot& s)
{
    std::shared_ptr<GdiObject> object = std::move(s.object);
    s = Slot{nullptr, s.generation, false, 0, false};
    g_free.push_back(static_cast<size_t>(&s - g_slots.data()));
    return object;
}

} // namespace

HGDIOBJ ObjectTable::Insert(std::shared_ptr<GdiObject> object, bool stock)
{
    std::lock_guard lock(g_lock);
    size_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = g_slots.size();
        g_slots.emplace_back();
    }
    Slot& s = g_slots[index];
    s.object = std::move(object);
    s.generation = s.generation == 0xFFFFFFFFu ? 1 : s.generation + 1;
    s.stock = stock;
    return Encode(index, s.generation);
}

std::shared_ptr<GdiObject> ObjectTable::Resolve(HGDIOBJ h)
{
    std::lock_guard lock(g_lock);
    Slot* s = Find(h);
    if (!s) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return s->object;
}

bool ObjectTable::Delete(HGDIOBJ h)
{
    std::shared_ptr<GdiObject> dying;
    {
        std::lock_guard lock(g_lock);
        Slot* s = Find(h);
        if (!s) {
            SetLastError(ERROR_INVALID_HANDLE);
            return false;
        }
        if (s->stock)
            return true;
        if (s->selections > 0)
            s->deletePending = true;
        else
            dying = Free(*s);
    }
    return true;
}

void ObjectTable::Retain(HGDIOBJ h)
{
    std::lock_guard lock(g_lock);
    if (Slot* s = Find(h, true))
        ++s->selections;
}

void ObjectTable::Release(HGDIOBJ h)
{
    std::shared_ptr<GdiObject> dying;
    {
        std::lock_guard lock(g_lock);
        Slot* s = Find(h, true);
        if (!s || s->selections == 0)
            return;
        if (--s->selections == 0 && s->deletePending)
            dying = Free(*s);
    }
}

Selection::Selection(HGDIOBJ h, std::shared_ptr<GdiObject> object) : m_handle(h), m_object(std::move(object))
{
    if (m_handle)
        ObjectTable::Retain(m_handle);
}

Selection::Selection(const Selection& other) : Selection(other.m_handle, other.m_object) {}

Selection& Selection::operator=(const Selection& other)
{
    if (this != &other) {
        Selection copy(other);
        std::swap(m_handle, copy.m_handle);
        std::swap(m_object, copy.m_object);
    }
    return *this;
}

Selection::~Selection()
{
    if (m_handle)
        ObjectTable::Release(m_handle);
}

} // namespace vl::gdi
