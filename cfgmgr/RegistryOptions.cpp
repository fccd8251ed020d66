/*
 * Keeps each option as one registry value: the group picks the key under HKEY_LOCAL_MACHINE, and
 * the id in decimal is the value's name. Each read or write opens the key through OpenKey and
 * closes it on return. Data passes as raw bytes, so terminators and byte order are up to the
 * caller.
 */
#include "RegistryOptions.h"

#include "kernel/registry.h"

namespace vl::cfgmgr {

namespace {

std::string GroupKeyName(int group)
{
    return "Software\\Velmora\\Options\\" + std::to_string(group);
}

// Owns the key handle for one call. Writing creates a missing key, reading does not. Copies are
// forbidden because both would close the same handle.
class OpenKey {
public:
    OpenKey(int group, bool create)
    {
        const std::string name = GroupKeyName(group);
        const LONG err = create ? RegCreateKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, nullptr,
                                                  REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &m_key, nullptr)
                                : RegOpenKeyExA(HKEY_LOCAL_MACHINE, name.c_str(), 0, KEY_QUERY_VALUE, &m_key);
        // Null is the one sign of failure, for Get() and for the destructor.
        if (err != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~OpenKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

} // namespace

std::optional<std::string> ReadRegistryOption(int group, int id, DWORD type)
{
    const OpenKey key(group, false);
    if (!key.Get())
        return std::nullopt;
    const std::string name = std::to_string(id);
    // The value may grow between asking its size and reading it; ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD actualType = REG_NONE;
        DWORD size = 0;
        if (RegQueryValueExA(key.Get(), name.c_str(), nullptr, &actualType, nullptr, &size) != ERROR_SUCCESS ||
            actualType != type)
            return std::nullopt;
        std::string data(size, '\0');
        const LONG err = RegQueryValueExA(key.Get(), name.c_str(), nullptr, &actualType,
                                          reinterpret_cast<BYTE*>(data.data()), &size);
        // After four tries in which the value outgrew its buffer, the option counts as absent.
        if (err == ERROR_MORE_DATA)
            continue;
        // The type is tested again because the value may have been replaced between the two
        // queries.
        if (err != ERROR_SUCCESS || actualType != type)
            return std::nullopt;
        // The second query sets `size` to the bytes it really gave, which are fewer if the value
        // shrank meanwhile.
        data.resize(size);
        return data;
    }
    return std::nullopt;
}

bool WriteRegistryOption(int group, int id, DWORD type, const std::string& data)
{
    const OpenKey key(group, true);
    return key.Get() &&
           RegSetValueExA(key.Get(), std::to_string(id).c_str(), 0, type,
                          reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

} // namespace vl::cfgmgr
