/*
 * Translates between registry handles and the path and access mask they stand for. Predefined
 * roots are recognised by their value and never enter the handle table; other keys are wrapped in
 * a kernel object and inserted there. Callers resolve a handle into their own copy, extend its
 * path with AppendSubKey and insert the result as a new handle.
 */
#include "RegistryKey.h"

#include "KernelObject.h"

#include <string_view>

namespace vl::kernel {

namespace {

// Limits each name between backslashes, not the path as a whole.
constexpr size_t kMaxKeyNameLength = 255;

class RegistryKeyObject final : public KernelObject {
public:
    explicit RegistryKeyObject(OpenRegistryKey key)
        : KernelObject(ObjectKind::Other), m_key(std::move(key))
    {
    }
    const OpenRegistryKey& Key() const { return m_key; }

private:
    const OpenRegistryKey m_key;
};

// A root in either width: code that kept a root in a DWORD gets it back zero-extended.
bool ResolveRoot(HKEY key, OpenRegistryKey& resolved)
{
    const auto value = reinterpret_cast<ULONG_PTR>(key);
    // Shifting by 31 keeps bit 31 and the upper half. With 64-bit handles 0x80000002 gives 1 and
    // its sign-extended form gives 33 one bits; anything else is no root, even if its low half
    // looks like one.
    const ULONG_PTR high = value >> 31;
    if (high != 1 && high != (~ULONG_PTR{0} >> 31))
        return false;
    switch (static_cast<DWORD>(value)) {
    case 0x80000000u:
        // This root is an alias into the local machine tree, so both ways of reaching a class key
        // give the same path.
        resolved.path = {RegistryRoot::LocalMachine, {"Software", "Classes"}};
        break;
    case 0x80000001u:
        resolved.path = {RegistryRoot::CurrentUser, {}};
        break;
    case 0x80000002u:
        resolved.path = {RegistryRoot::LocalMachine, {}};
        break;
    case 0x80000003u:
        resolved.path = {RegistryRoot::Users, {}};
        break;
    default:
        return false;
    }
    resolved.access = KEY_ALL_ACCESS;
    return true;
}

std::shared_ptr<RegistryKeyObject> ResolveOpenKey(HKEY key)
{
    // Other kinds share ObjectKind::Other, so the object's own type decides.
    return std::dynamic_pointer_cast<RegistryKeyObject>(HandleTable::Resolve(reinterpret_cast<HANDLE>(key)));
}

} // namespace

LONG ResolveRegistryKey(HKEY key, OpenRegistryKey& resolved)
{
    if (ResolveRoot(key, resolved))
        return ERROR_SUCCESS;
    const std::shared_ptr<RegistryKeyObject> object = ResolveOpenKey(key);
    if (!object)
        return ERROR_INVALID_HANDLE;
    resolved = object->Key();
    return ERROR_SUCCESS;
}

HKEY InsertRegistryKey(OpenRegistryKey key)
{
    return reinterpret_cast<HKEY>(HandleTable::Insert(std::make_shared<RegistryKeyObject>(std::move(key))));
}

LONG CloseRegistryKey(HKEY key)
{
    OpenRegistryKey root;
    if (ResolveRoot(key, root))
        return ERROR_SUCCESS;
    // The type is checked first, so a handle of another kind is refused without being closed.
    if (!ResolveOpenKey(key) || !HandleTable::Close(reinterpret_cast<HANDLE>(key)))
        return ERROR_INVALID_HANDLE;
    return ERROR_SUCCESS;
}

LONG AppendSubKey(RegistryKeyPath& path, LPCSTR subKey)
{
    std::string_view rest = subKey ? subKey : "";
    if (!rest.empty() && rest.back() == '\\')
        rest.remove_suffix(1);
    while (!rest.empty()) {
        const size_t separator = rest.find('\\');
        const std::string_view name = rest.substr(0, separator);
        if (name.empty() || name.size() > kMaxKeyNameLength)
            return ERROR_INVALID_PARAMETER;
        // Names added before an error stay in `path`, so a caller must drop the path on failure.
        path.names.emplace_back(name);
        rest = separator == std::string_view::npos ? std::string_view{} : rest.substr(separator + 1);
        // One trailing backslash was removed above, so one still here means there were two;
        // without this test the loop would end and accept them.
        if (separator != std::string_view::npos && rest.empty())
            return ERROR_INVALID_PARAMETER;
    }
    return ERROR_SUCCESS;
}

} // namespace vl::kernel
