#include "user/Atoms.h"

#include "user/Window.h"

#include "kernel/AsciiCase.h"

#include <unordered_map>

namespace vl::user {

namespace {

struct AtomTable {
    std::unordered_map<std::string, ATOM> byName;  // lower-cased names
    ATOM next = 0xC000;
};

AtomTable& Atoms()
{
    static auto* table = new AtomTable;  // guarded by Lock()
    return *table;
}

} // namespace

ATOM AddAtomName(std::string_view name)
{
    if (name.empty())
        return 0;
    Guard guard(Lock());
    AtomTable& t = Atoms();
    auto [it, added] = t.byName.emplace(kernel::AsciiLower(name), t.next);
    if (added) {
        if (t.next == 0xFFFF) {
            t.byName.erase(it);
            return 0;
        }
        ++t.next;
    }
    return it->second;
}

ATOM FindAtomName(std::string_view name)
{
    Guard guard(Lock());
    auto it = Atoms().byName.find(kernel::AsciiLower(name));
    return it == Atoms().byName.end() ? 0 : it->second;
}

} // namespace vl::user

UINT RegisterWindowMessageA(LPCSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return vl::user::AddAtomName(name);
}
