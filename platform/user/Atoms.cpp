#include "user/Atoms.h"

#include "user/Window.h"
#include "user/desktop/Desktop.h"
#include "user/desktop/DesktopAtoms.h"

#include "kernel/AsciiCase.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace vl::user {

namespace {

struct AtomTable {
    std::unordered_map<std::string, ATOM> byName;  // lower-cased names
    unsigned next = 0xC000;  // above every atom the table holds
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
    const std::string key = kernel::AsciiLower(name);
    {
        Guard guard(Lock());
        auto it = Atoms().byName.find(key);
        if (it != Atoms().byName.end())
            return it->second;
    }
    // Names are the desktop's, so that every process gives a name the same number. The
    // desktop's lock is never taken with Lock() held.
    const std::optional<std::string> dir = desktop::CurrentDirectory();
    const ATOM shared = dir ? desktop::DesktopAtom(*dir, key) : 0;
    Guard guard(Lock());
    AtomTable& t = Atoms();
    if (shared) {
        t.next = std::max<unsigned>(t.next, shared + 1u);
        return t.byName.emplace(key, shared).first->second;
    }
    // Without a desktop the process numbers its names itself.
    auto [it, added] = t.byName.emplace(key, static_cast<ATOM>(t.next));
    if (added) {
        if (t.next > 0xFFFF) {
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
