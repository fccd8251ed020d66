/*
 * Maps names to live kernel objects and gives out handles to them. CreateNamedObject finds or
 * makes the object while it holds the table's lock, OpenNamedObject only finds it, and both check
 * its kind before a handle is inserted. The kinds share one table, so a name in use by one is
 * refused to another.
 */
#include "SyncObjects.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace vl::kernel {

namespace {

// Names of events and mutexes, one namespace for the process as on the platform.
struct Names {
    std::mutex lock;  // guards objects
    // Weak, so a name does not keep its object alive; an expired entry stays until the name is
    // created again.
    std::unordered_map<std::string, std::weak_ptr<KernelObject>> objects;
};

Names& TheNames()
{
    static Names* names = new Names;  // never destroyed: handles may close after exit
    return *names;
}

bool NameFits(LPCSTR name)
{
    if (std::strlen(name) <= MAX_PATH)
        return true;
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return false;
}

// Null with the last error set when the object of `name` has another kind.
HANDLE HandleOfKind(const std::shared_ptr<KernelObject>& object, ObjectKind kind)
{
    if (object->Kind() != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return HandleTable::Insert(object);
}

} // namespace

HANDLE CreateNamedObject(LPCSTR name, ObjectKind kind,
                         const std::function<std::shared_ptr<KernelObject>()>& make)
{
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return HandleTable::Insert(make());
    }
    if (!NameFits(name))
        return nullptr;
    std::shared_ptr<KernelObject> object;
    bool existed = false;
    {
        Names& n = TheNames();
        std::lock_guard<std::mutex> guard(n.lock);
        std::weak_ptr<KernelObject>& slot = n.objects[name];
        object = slot.lock();
        existed = object != nullptr;
        if (!existed) {
            // Made under the lock so that two threads creating the same name get one object. A
            // mutex's constructor takes the dispatcher lock here, so code that holds that lock
            // must not wait for this one.
            object = make();
            slot = object;
        }
    }
    HANDLE handle = HandleOfKind(object, kind);
    // Callers tell a new object from an existing one by the last error, so success sets it too.
    if (handle)
        SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenNamedObject(LPCSTR name, ObjectKind kind)
{
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!NameFits(name))
        return nullptr;
    std::shared_ptr<KernelObject> object;
    {
        Names& n = TheNames();
        std::lock_guard<std::mutex> guard(n.lock);
        auto it = n.objects.find(name);
        if (it != n.objects.end())
            object = it->second.lock();
    }
    if (!object) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return HandleOfKind(object, kind);
}

} // namespace vl::kernel
