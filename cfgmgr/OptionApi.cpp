// The option calls: check the address and the caller's buffer, then one store.
#include "vlcfgmgr.h"

#include "IniText.h"
#include "MultiString.h"
#include "OptionsFile.h"
#include "RegistryOptions.h"
#include "kernel/registry.h"

#include <algorithm>
#include <cstring>

using namespace vl::cfgmgr;

namespace {

constexpr int kFound = 1;
constexpr int kAbsent = 0;

// Group and id must each fit 16 bits. Every call tests this before it touches a store, so a
// negative group never reaches OptionsDocument, where -1 means "in no group".
bool ValidAddress(int group, int id)
{
    return group >= 0 && group <= 0xFFFF && id >= 0 && id <= 0xFFFF;
}

// Up to the first NUL, cut to what fits with the NUL.
int CopyText(std::string_view text, LPSTR buffer, int capacity)
{
    // Without a NUL, find gives npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    // Callers have made sure that capacity is at least 1. "12345" with capacity 4 becomes "123"
    // and still counts as found, so the caller is not told of the cut.
    const size_t length = std::min(text.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return kFound;
}

// Leaves *value alone when there is no number, so a default the caller put there survives.
int CopyNumber(const std::optional<int>& number, int* value)
{
    if (!number)
        return kAbsent;
    *value = *number;
    return kFound;
}

// Low byte first, as REG_DWORD data is stored: 258 becomes 02 01 00 00. DwordOf reads it back.
std::string DwordBytes(int value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>(static_cast<DWORD>(value) >> (8 * i));
    return bytes;
}

// Goes from the last byte to the first, so 02 01 00 00 gives 258 again. Data of any size but four
// bytes counts as absent. The BYTE cast keeps a byte above 0x7F from spreading its sign over the
// higher bits.
std::optional<int> DwordOf(const std::optional<std::string>& bytes)
{
    if (!bytes || bytes->size() != 4)
        return std::nullopt;
    DWORD value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<BYTE>((*bytes)[static_cast<size_t>(i)]);
    return static_cast<int>(value);
}

// Text that is no decimal int gives the same answer as a missing option.
std::optional<int> FileNumber(int group, int id)
{
    const std::optional<std::string> text = ReadFileOption(group, id);
    return text ? ParseDecimal(*text) : std::nullopt;
}

} // namespace

extern "C" {

int WINAPI VLGetOptionValue(int group, int id, int* value, int)
{
    if (!ValidAddress(group, id) || !value)
        return kAbsent;
    return CopyNumber(FileNumber(group, id), value);
}

int WINAPI VLGetOptionString(int group, int id, LPSTR buffer, int capacity)
{
    if (!ValidAddress(group, id) || !buffer || capacity <= 0)
        return kAbsent;
    const std::optional<std::string> text = ReadFileOption(group, id);
    return text ? CopyText(*text, buffer, capacity) : kAbsent;
}

int WINAPI VLSetOptionValue(int group, int id, int value)
{
    // Numbers are stored as decimal text, so VLGetOptionString can read them as well.
    return ValidAddress(group, id) && WriteFileOption(group, id, std::to_string(value));
}

int WINAPI VLSetOptionFlag(int group, int id, int flag)
{
    // Any nonzero flag is stored as 1, so VLGetOptionValue does not give back the original number.
    return ValidAddress(group, id) && WriteFileOption(group, id, flag ? "1" : "0");
}

int WINAPI VLSetOptionString(int group, int id, LPCSTR text)
{
    // The null test has to come before the call, because making a string_view from a null pointer
    // is undefined.
    return ValidAddress(group, id) && text && WriteFileOption(group, id, text);
}

int WINAPI VLRegGetOptionValue(int group, int id, int* value, int)
{
    if (!ValidAddress(group, id) || !value)
        return kAbsent;
    return CopyNumber(DwordOf(ReadRegistryOption(group, id, REG_DWORD)), value);
}

int WINAPI VLRegGetOptionString(int group, int id, LPSTR buffer, int capacity)
{
    if (!ValidAddress(group, id) || !buffer || capacity <= 0)
        return kAbsent;
    const std::optional<std::string> data = ReadRegistryOption(group, id, REG_SZ);
    return data ? CopyText(*data, buffer, capacity) : kAbsent;
}

int WINAPI VLRegSetOptionValue(int group, int id, int value)
{
    return ValidAddress(group, id) && WriteRegistryOption(group, id, REG_DWORD, DwordBytes(value));
}

int WINAPI VLRegSetOptionString(int group, int id, LPCSTR text)
{
    // The + 1 stores the closing NUL as part of the REG_SZ data.
    return ValidAddress(group, id) && text &&
           WriteRegistryOption(group, id, REG_SZ, std::string(text, std::strlen(text) + 1));
}

int WINAPI VLRegSetOptionMultiString(int group, int id, LPCSTR block, int length)
{
    if (!ValidAddress(group, id) || !block || length <= 0)
        return kAbsent;
    // The block is split and joined again to store it in one regular form: the two bytes "a\0"
    // gain the closing NUL, and bytes after the empty entry are dropped. An entry without its NUL
    // within `length` refuses the whole call.
    const auto entries = SplitMultiString(std::string_view(block, static_cast<size_t>(length)));
    return entries && WriteRegistryOption(group, id, REG_MULTI_SZ, JoinMultiString(*entries));
}

int WINAPI VLRegEnumOptionMultiString(int group, int id, VLMULTISTRINGPROC callback, LPVOID context)
{
    if (!ValidAddress(group, id) || !callback)
        return kAbsent;
    const std::optional<std::string> data = ReadRegistryOption(group, id, REG_MULTI_SZ);
    if (!data)
        return kAbsent;
    // A block whose last entry lost its NUL still gives that entry.
    auto entries = SplitMultiString(*data + '\0');
    if (!entries)
        return kAbsent;
    // The entries are copies and the key is closed by now, so the callback may itself read or
    // write options. The pointer it gets holds only as long as this call runs.
    for (std::string& entry : *entries)
        callback(entry.data(), context);
    return kFound;
}

} // extern "C"
