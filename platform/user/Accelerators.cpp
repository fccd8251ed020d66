/*
 * Keeps the process's accelerator tables behind handles and matches key messages against them.
 * Loading from a resource and creating from an array both build a vector of entries and store it
 * through AddTable, which gives the handle. Matching, copying and destroying look the handle up
 * again under the one lock of the handle table, and hold that lock for as long as they use the
 * table they found.
 */
#include "Accelerators.h"

#include "HandleTable.h"
#include "user/messages.h"

#include "TemplateResource.h"

#include <algorithm>
#include <vector>

namespace vl::user {

namespace {

using AcceleratorTable = std::vector<ACCEL>;

// The accelerator tables of the process, under the table's lock.
HandleTable<AcceleratorTable, HACCEL>& Tables()
{
    static HandleTable<AcceleratorTable, HACCEL> tables;
    return tables;
}

HACCEL AddTable(AcceleratorTable entries)
{
    auto& tables = Tables();
    const auto lock = tables.Lock();
    return tables.Add(std::make_unique<AcceleratorTable>(std::move(entries)));
}

// Call with the lock held, and keep it until done with the result: DestroyAcceleratorTable on
// another thread could otherwise remove the table in between.
const AcceleratorTable* FindTable(const HandleTable<AcceleratorTable, HACCEL>& tables, HACCEL handle)
{
    const AcceleratorTable* table = handle ? tables.Find(handle) : nullptr;
    if (!table)
        SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return table;
}

// Character entries ignore Ctrl and Shift, as the character already reflects them. An entry for
// 'S' with FVIRTKEY and FCONTROL hits WM_KEYDOWN of 'S' with Ctrl alone, but not with Ctrl and
// Shift.
bool Matches(const ACCEL& entry, UINT message, WPARAM key, bool ctrl, bool shift, bool alt)
{
    if (entry.key != key || ((entry.fVirt & FALT) != 0) != alt)
        return false;
    if (!(entry.fVirt & FVIRTKEY))
        return message == WM_CHAR || message == WM_SYSCHAR;
    return (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && ((entry.fVirt & FCONTROL) != 0) == ctrl &&
           ((entry.fVirt & FSHIFT) != 0) == shift;
}

} // namespace

bool MatchAccelerator(HACCEL handle, UINT message, WPARAM key, bool ctrl, bool shift, bool alt, WORD* cmd)
{
    auto& tables = Tables();
    const auto lock = tables.Lock();
    const AcceleratorTable* table = FindTable(tables, handle);
    if (!table)
        return false;
    const auto hit = std::find_if(table->begin(), table->end(),
                                  [&](const ACCEL& entry) { return Matches(entry, message, key, ctrl, shift, alt); });
    if (hit == table->end())
        return false;
    // A caller that only asks whether the key hits may pass no `cmd`.
    if (cmd)
        *cmd = hit->cmd;
    return true;
}

} // namespace vl::user

using vl::user::AcceleratorTable;

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name)
{
    const auto decoded = vl::user::LoadTemplate(instance, name, RT_ACCELERATOR, vl::kernel::DecodeAccelerators);
    if (!decoded)
        return nullptr;
    AcceleratorTable entries;
    for (const vl::kernel::Accelerator& a : *decoded)
        entries.push_back({static_cast<BYTE>(a.fVirt), a.key, a.cmd});
    return vl::user::AddTable(std::move(entries));
}

HACCEL CreateAcceleratorTableA(LPACCEL entries, int count)
{
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return vl::user::AddTable(AcceleratorTable(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    auto& tables = vl::user::Tables();
    const auto lock = tables.Lock();
    if (tables.Take(table))
        return TRUE;
    SetLastError(ERROR_INVALID_ACCEL_HANDLE);
    return FALSE;
}

int CopyAcceleratorTableA(HACCEL handle, LPACCEL entries, int count)
{
    auto& tables = vl::user::Tables();
    const auto lock = tables.Lock();
    const AcceleratorTable* table = vl::user::FindTable(tables, handle);
    if (!table)
        return 0;
    // Without a buffer the call asks for the number of entries, whatever `count` is.
    if (!entries)
        return static_cast<int>(table->size());
    // A negative count becomes 0 before the cast; as a size_t it would be huge and let the whole
    // table be copied. A table of 5 with a count of 3 gives 3.
    const size_t copied = std::min(table->size(), static_cast<size_t>(std::max(count, 0)));
    std::copy_n(table->begin(), copied, entries);
    return static_cast<int>(copied);
}
