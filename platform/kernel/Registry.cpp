/*
 * Implements the registry functions on top of a store that works on key paths. Each call turns its
 * handle into a path and an access mask, checks the right it needs where one applies, and hands
 * the path to ProcessRegistryStore; errors come back as the return value. Queries and enumerations
 * read the whole list of values or subkeys on every call and pick from it, while changes to values
 * run as a callback that edits the list inside EditValues. The calls without Ex that open, create,
 * query or set are built on the Ex ones.
 */
#include "registry.h"

#include "AsciiCase.h"
#include "RegistryKey.h"

#include <algorithm>
#include <cstring>

using vl::kernel::OpenRegistryKey;
using vl::kernel::ProcessRegistryStore;
using vl::kernel::RegistryKeyPath;
using vl::kernel::RegistryValue;

namespace {

constexpr size_t kMaxValueNameLength = 16383;

// The key behind `key`, when its handle was opened for `needed`.
LONG ResolveFor(HKEY key, REGSAM needed, OpenRegistryKey& resolved)
{
    const LONG err = vl::kernel::ResolveRegistryKey(key, resolved);
    if (err != ERROR_SUCCESS)
        return err;
    // Every bit of `needed` must be present, not just one of them. Predefined roots carry
    // KEY_ALL_ACCESS.
    return (resolved.access & needed) == needed ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// A null name and "" both mean the unnamed value. The iterator points into the caller's vector and
// is end() when nothing matches.
std::vector<RegistryValue>::iterator FindValue(std::vector<RegistryValue>& values, LPCSTR name)
{
    const std::string_view wanted = name ? name : "";
    return std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) {
        return vl::kernel::EqualsIgnoringAsciiCase(v.name, wanted);
    });
}

// Data into a caller's buffer of *size bytes; a short or missing buffer still learns the size.
LONG CopyData(const std::string& data, LPBYTE buffer, LPDWORD size)
{
    // Callers refuse a buffer without a size beforehand, so there is nothing to fill here.
    if (!size)
        return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(data.size());
    // With 4 bytes of data and *size 2, the buffer stays untouched, *size becomes 4 and the call
    // fails; with no buffer *size becomes 4 and the call succeeds.
    if (buffer && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    if (buffer)
        std::memcpy(buffer, data.data(), data.size());
    *size = needed;
    return ERROR_SUCCESS;
}

// A name into a buffer of *length characters with its terminator; *length becomes the name's
// length, or the length the buffer would need when it is short.
LONG CopyName(const std::string& name, LPSTR buffer, LPDWORD length)
{
    // For "abc" a *length of 3 is short and becomes 4, terminator included; a *length of 4 is
    // enough and becomes 3, terminator left out.
    if (*length < name.size() + 1) {
        *length = static_cast<DWORD>(name.size() + 1);
        return ERROR_MORE_DATA;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *length = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LONG ReadValuesFor(HKEY key, std::vector<RegistryValue>& values)
{
    OpenRegistryKey open;
    const LONG err = ResolveFor(key, KEY_QUERY_VALUE, open);
    return err != ERROR_SUCCESS ? err : ProcessRegistryStore().ReadValues(open.path, values);
}

} // namespace

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM desired, PHKEY result)
{
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenRegistryKey open;
    LONG err = vl::kernel::ResolveRegistryKey(key, open);
    // A null or empty subkey adds no name, so the result is a second handle to the same key.
    if (err == ERROR_SUCCESS)
        err = vl::kernel::AppendSubKey(open.path, subKey);
    if (err == ERROR_SUCCESS)
        err = ProcessRegistryStore().KeyExists(open.path);
    if (err != ERROR_SUCCESS)
        return err;
    // The new handle carries the rights asked for here, replacing those of `key`; ResolveFor
    // checks them on later calls.
    open.access = desired;
    *result = vl::kernel::InsertRegistryKey(std::move(open));
    return ERROR_SUCCESS;
}

// Every key is kept on disk: the options (volatile or not), class and security are not kept.
LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM desired,
                     LPSECURITY_ATTRIBUTES, PHKEY result, LPDWORD disposition)
{
    if (!result || !subKey)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenRegistryKey open;
    LONG err = vl::kernel::ResolveRegistryKey(key, open);
    if (err == ERROR_SUCCESS)
        err = vl::kernel::AppendSubKey(open.path, subKey);
    if (err != ERROR_SUCCESS)
        return err;

    // Stays false when the key is found, so the disposition then reads REG_OPENED_EXISTING_KEY;
    // only CreateKey can change it.
    bool created = false;
    err = ProcessRegistryStore().KeyExists(open.path);
    // Any other error skips the creation and is returned below. Until `desired` is stored further
    // down, open.access still holds the rights of `key`, which is what the test for
    // KEY_CREATE_SUB_KEY relies on.
    if (err == ERROR_FILE_NOT_FOUND) {
        // Opening an existing key needs no right on the parent; making one does.
        if (!(open.access & KEY_CREATE_SUB_KEY))
            return ERROR_ACCESS_DENIED;
        err = ProcessRegistryStore().CreateKey(open.path, created);
    }
    if (err != ERROR_SUCCESS)
        return err;
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    open.access = desired;
    *result = vl::kernel::InsertRegistryKey(std::move(open));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    return vl::kernel::CloseRegistryKey(key);
}

LONG RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    std::vector<RegistryValue> values;
    if (const LONG err = ReadValuesFor(key, values); err != ERROR_SUCCESS)
        return err;
    const auto value = FindValue(values, valueName);
    if (value == values.end())
        return ERROR_FILE_NOT_FOUND;
    // Set before the copy, so a caller whose buffer is too short still learns the type.
    if (type)
        *type = value->type;
    return CopyData(value->data, data, dataSize);
}

LONG RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data,
                    DWORD dataSize)
{
    // Null data is accepted only with size 0, a REG_DWORD must be exactly the size of a DWORD, and
    // the name's length is counted without its terminator.
    if ((!data && dataSize != 0) || (type == REG_DWORD && dataSize != sizeof(DWORD)) ||
        (valueName && std::strlen(valueName) > kMaxValueNameLength))
        return ERROR_INVALID_PARAMETER;
    OpenRegistryKey open;
    if (const LONG err = ResolveFor(key, KEY_SET_VALUE, open); err != ERROR_SUCCESS)
        return err;
    // A std::string serves as a byte container here, so NULs inside the data are kept. The
    // callback below moves it into the list and is therefore good for one run.
    std::string bytes(reinterpret_cast<const char*>(data), data ? dataSize : 0);
    return ProcessRegistryStore().EditValues(open.path, [&](std::vector<RegistryValue>& values) {
        const auto value = FindValue(values, valueName);
        if (value == values.end()) {
            values.push_back({valueName ? valueName : "", type, std::move(bytes)});
        } else {
            // An existing value keeps its position in the list and the spelling of its name; only
            // type and data change.
            value->type = type;
            value->data = std::move(bytes);
        }
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValueA(HKEY key, LPCSTR valueName)
{
    OpenRegistryKey open;
    if (const LONG err = ResolveFor(key, KEY_SET_VALUE, open); err != ERROR_SUCCESS)
        return err;
    return ProcessRegistryStore().EditValues(open.path, [&](std::vector<RegistryValue>& values) {
        // Looked up inside the callback, because the iterator must belong to the very list being
        // edited.
        const auto value = FindValue(values, valueName);
        if (value == values.end())
            return ERROR_FILE_NOT_FOUND;
        values.erase(value);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKeyA(HKEY key, LPCSTR subKey)
{
    OpenRegistryKey open;
    LONG err = vl::kernel::ResolveRegistryKey(key, open);
    if (err != ERROR_SUCCESS)
        return err;
    // Compared after the append: from a path of one name, "B" makes two, while null, "" or a
    // single backslash leaves one and is refused.
    const size_t depth = open.path.names.size();
    err = vl::kernel::AppendSubKey(open.path, subKey);
    // The key must be named: an empty name would take the key of the handle itself.
    if (err == ERROR_SUCCESS && open.path.names.size() == depth)
        err = ERROR_INVALID_PARAMETER;
    return err != ERROR_SUCCESS ? err : ProcessRegistryStore().DeleteKey(open.path);
}

LONG RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, LPDWORD nameLength, LPDWORD,
                   LPSTR keyClass, LPDWORD classLength, PFILETIME lastWriteTime)
{
    if (!name || !nameLength)
        return ERROR_INVALID_PARAMETER;
    OpenRegistryKey open;
    LONG err = ResolveFor(key, KEY_ENUMERATE_SUB_KEYS, open);
    std::vector<std::string> names;
    if (err == ERROR_SUCCESS)
        err = ProcessRegistryStore().ListSubkeys(open.path, names);
    if (err != ERROR_SUCCESS)
        return err;
    // The list is read anew on each call, so an index means the same subkey only while the set of
    // subkeys stays unchanged.
    if (index >= names.size())
        return ERROR_NO_MORE_ITEMS;
    if (err = CopyName(names[index], name, nameLength); err != ERROR_SUCCESS)
        return err;
    // Keys keep no class and no time of their own.
    if (keyClass && classLength && *classLength > 0)
        keyClass[0] = '\0';
    // The empty class has length 0, its terminator not counted.
    if (classLength)
        *classLength = 0;
    if (lastWriteTime)
        *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegEnumValueA(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameLength, LPDWORD,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize)
{
    if (!valueName || !valueNameLength || (data && !dataSize))
        return ERROR_INVALID_PARAMETER;
    std::vector<RegistryValue> values;
    LONG err = ReadValuesFor(key, values);
    if (err != ERROR_SUCCESS)
        return err;
    if (index >= values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegistryValue& value = values[index];
    // A short name buffer ends the call here, with type and data untouched.
    if (err = CopyName(value.name, valueName, valueNameLength); err != ERROR_SUCCESS)
        return err;
    if (type)
        *type = value.type;
    // The name is already copied when the data buffer proves short. For "abc" *valueNameLength has
    // gone from 4 to 3, so the caller must set it again before retrying.
    return CopyData(value.data, data, dataSize);
}

LONG RegOpenKeyA(HKEY key, LPCSTR subKey, PHKEY result)
{
    return RegOpenKeyExA(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegCreateKeyA(HKEY key, LPCSTR subKey, PHKEY result)
{
    // RegCreateKeyExA refuses a null subkey, so null becomes "", which opens `key` itself.
    return RegCreateKeyExA(key, subKey ? subKey : "", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, result, nullptr);
}

// The unnamed value of the subkey, which must be a string; a key without one reads as "".
LONG RegQueryValueA(HKEY key, LPCSTR subKey, LPSTR data, PLONG dataSize)
{
    if (data && !dataSize)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    LONG err = RegOpenKeyExA(key, subKey, 0, KEY_QUERY_VALUE, &sub);
    if (err != ERROR_SUCCESS)
        return err;
    std::vector<RegistryValue> values;
    err = ReadValuesFor(sub, values);
    // Closed before the error is looked at, so the temporary handle is released on both paths.
    RegCloseKey(sub);
    if (err != ERROR_SUCCESS)
        return err;
    const auto value = FindValue(values, nullptr);
    if (value != values.end() && value->type != REG_SZ)
        return ERROR_INVALID_DATA;
    // A missing value becomes a single NUL, so the caller sees "" with a size of 1.
    const std::string text = value != values.end() ? value->data : std::string(1, '\0');
    DWORD size = dataSize ? static_cast<DWORD>(*dataSize) : 0;
    err = CopyData(text, reinterpret_cast<LPBYTE>(data), dataSize ? &size : nullptr);
    // Copied back on ERROR_MORE_DATA too, since that is how the caller learns the size it needs.
    if (dataSize)
        *dataSize = static_cast<LONG>(size);
    return err;
}

// Makes the subkey when missing and sets its unnamed value; the text's length decides its size.
LONG RegSetValueA(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD)
{
    if (type != REG_SZ || !data)
        return ERROR_INVALID_PARAMETER;
    HKEY sub = nullptr;
    LONG err = RegCreateKeyA(key, subKey, &sub);
    if (err != ERROR_SUCCESS)
        return err;
    // The terminator is stored with the text: "abc" takes 4 bytes, and RegQueryValueA counts it in
    // the size it reports.
    err = RegSetValueExA(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                         static_cast<DWORD>(std::strlen(data) + 1));
    RegCloseKey(sub);
    return err;
}
