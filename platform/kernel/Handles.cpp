#include "handles.h"

#include "KernelObject.h"

using vl::kernel::HandleTable;

namespace {

bool IsCurrentProcess(HANDLE h)
{
    return reinterpret_cast<intptr_t>(h) == -1;
}

} // namespace

BOOL CloseHandle(HANDLE object)
{
    const auto v = reinterpret_cast<intptr_t>(object);
    if (v == -1 || v == -2)
        return TRUE;  // pseudo handles need no closing
    return HandleTable::Close(object) ? TRUE : FALSE;
}

BOOL DuplicateHandle(HANDLE sourceProcess, HANDLE source, HANDLE targetProcess, LPHANDLE target,
                     DWORD, BOOL, DWORD options)
{
    // Handles live in this process only; another process's table is out of reach.
    if (!IsCurrentProcess(sourceProcess) || !IsCurrentProcess(targetProcess) || !target) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::shared_ptr<vl::kernel::KernelObject> object = HandleTable::Resolve(source);
    if (!object)
        return FALSE;
    *target = HandleTable::Insert(std::move(object));
    if (options & DUPLICATE_CLOSE_SOURCE)
        CloseHandle(source);
    return TRUE;
}
