// GDI objects behind handles: one process-wide table with a lock. A handle carries its
// slot and the slot's generation, so a stale handle never reaches a reused slot.
#pragma once

#include "gdi.h"

#include <memory>

namespace vl::gdi {

enum class ObjectType {
    Pen = OBJ_PEN,
    Brush = OBJ_BRUSH,
    DC = OBJ_DC,
    Font = OBJ_FONT,
    Bitmap = OBJ_BITMAP,
    Region = OBJ_REGION,
    MemDC = OBJ_MEMDC,
    Icon = 0x100,  // not a platform object kind: icons are the window manager's there
};

class GdiObject {
public:
    explicit GdiObject(ObjectType type) : m_type(type) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectType Type() const { return m_type; }

private:
    ObjectType m_type;
};

class ObjectTable {
public:
    // Stock objects are never deleted: DeleteObject on one succeeds and does nothing.
    static HGDIOBJ Insert(std::shared_ptr<GdiObject> object, bool stock = false);
    // The object for `h`, or nullptr with ERROR_INVALID_HANDLE set.
    static std::shared_ptr<GdiObject> Resolve(HGDIOBJ h);
    template <typename T>
    static std::shared_ptr<T> ResolveAs(HGDIOBJ h, ObjectType type);
    template <typename T>
    static std::shared_ptr<T> ResolveAs(HGDIOBJ h, ObjectType type, ObjectType alternative);
    // Removes `h` now, or once the last DC state that selects it lets it go.
    // False with ERROR_INVALID_HANDLE when `h` is not open.
    static bool Delete(HGDIOBJ h);
    // A DC state holds `h`: while held, deleting it is deferred.
    static void Retain(HGDIOBJ h);
    static void Release(HGDIOBJ h);
};

template <typename T>
std::shared_ptr<T> ObjectTable::ResolveAs(HGDIOBJ h, ObjectType type)
{
    return ResolveAs<T>(h, type, type);
}

template <typename T>
std::shared_ptr<T> ObjectTable::ResolveAs(HGDIOBJ h, ObjectType type, ObjectType alternative)
{
    std::shared_ptr<GdiObject> object = Resolve(h);
    if (!object)
        return nullptr;
    if (object->Type() != type && object->Type() != alternative) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

// An object a DC state has selected: its handle and a reference that keeps it alive.
class Selection {
public:
    Selection() = default;
    Selection(HGDIOBJ h, std::shared_ptr<GdiObject> object);
    Selection(const Selection& other);
    Selection& operator=(const Selection& other);
    ~Selection();

    HGDIOBJ Handle() const { return m_handle; }
    template <typename T>
    T* As() const { return static_cast<T*>(m_object.get()); }

private:
    HGDIOBJ m_handle = nullptr;
    std::shared_ptr<GdiObject> m_object;
};

} // namespace vl::gdi
