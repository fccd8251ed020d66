/*
 * Closes and duplicates handles of this process; a duplicate is a second table entry for the same
 * shared object.
 */
#include "handles.h"

#include "KernelObject.h"

using vl::kernel::HandleTable;

using vl::kernel::kCurrentProcessPseudoHandle;
using vl::kernel::kCurrentThreadPseudoHandle;

namespace {

bool IsCurrentProcess(HANDLE h)
{
    return h == kCurrentProcessPseudoHandle;
}

} // namespace

BOOL CloseHandle(HANDLE object)
{
    if (object == kCurrentProcessPseudoHandle || object == kCurrentThreadPseudoHandle)
        return TRUE;  // pseudo handles need no closing
    return HandleTable::Close(object) ? TRUE : FALSE;
}

// The requested access and the inherit flag are ignored, so the new handle can do what the source
// could.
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
    // The source is closed only after the new entry exists, so the object keeps an owner
    // throughout.
    if (options & DUPLICATE_CLOSE_SOURCE)
        CloseHandle(source);
    return TRUE;
}
