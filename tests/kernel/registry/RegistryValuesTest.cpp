/*
 * Checks registry values through the public calls: types, sizes, names, access rights and damaged
 * storage. Each test starts from the fixture's own key, sets values there, then reads them back by
 * query, by enumeration or through a second handle. The last test goes below the calls and edits
 * the file that holds the values, so it depends on where the store puts that file.
 */
#include "RegistryTestSupport.h"

#include "kernel/RegistryStore.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

using namespace vl::test;  // the shared fixture and helpers

namespace {

// One value as the calls see it. The data is the exact byte sequence, terminators included, since
// the registry calls count those in the size.
struct TypedValue {
    const char* name;
    DWORD type;
    std::string data;
};

// Lengths are given because a string built from a bare literal would stop at its first zero:
// "one\0two\0\0" is 3+1+3+1+1 = 9 bytes. Count is 0x12345678 in little-endian order. The row order
// matters too, as the enumeration check compares by index.
const TypedValue kEveryType[] = {
    {"Text", REG_SZ, std::string("hello\0", 6)},
    {"Path", REG_EXPAND_SZ, std::string("%WINDIR%\\x\0", 11)},
    {"Count", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
    {"Blob", REG_BINARY, std::string("\x00\x01\xff\x00\n", 5)},
    {"List", REG_MULTI_SZ, std::string("one\0two\0\0", 9)},
    {"", REG_SZ, std::string("unnamed\0", 8)},
    {"Empty", REG_BINARY, ""},
    {"Marker", REG_NONE, ""},
};

// Hands over the bytes as they stand. An empty string still gives a valid pointer, so "Empty" and
// "Marker" are set with size 0 and not with null data.
LONG Set(HKEY key, const TypedValue& v)
{
    return RegSetValueExA(key, v.name, 0, v.type, reinterpret_cast<const BYTE*>(v.data.data()),
                          static_cast<DWORD>(v.data.size()));
}

// Returns an empty string when the file cannot be opened, so a caller that needs the file must
// check for that.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the next registry call reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST_F(RegistryTest, EveryValueTypeRoundTripsThroughAnotherHandle)
{
    for (const TypedValue& v : kEveryType)
        ASSERT_EQ(Set(Key(), v), ERROR_SUCCESS) << v.name;

    // Opening through the upper-case path shows that key names are matched without regard to case.
    std::string upper = Path();
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    HKEY again = OpenKey(HKEY_CURRENT_USER, upper, KEY_READ);
    for (const TypedValue& v : kEveryType) {
        // A start value that no row uses, so a call that left the type unset would be noticed.
        DWORD type = 0xdead;
        EXPECT_EQ(QueryBytes(again, v.name, &type), v.data) << v.name;
        EXPECT_EQ(type, v.type) << v.name;
    }
    // A null name means the unnamed value, the same one that was set as "".
    DWORD type = 0;
    EXPECT_EQ(QueryBytes(again, nullptr, &type), std::string("unnamed\0", 8));

    // Enumeration gives them back in the order they were first set.
    for (DWORD i = 0; i < std::size(kEveryType); ++i) {
        char name[32];
        // Both sizes are in-out: the call replaces them with the lengths found, so they are set
        // afresh for each index.
        DWORD nameLength = sizeof name;
        BYTE data[32];
        DWORD size = sizeof data;
        ASSERT_EQ(RegEnumValueA(again, i, name, &nameLength, nullptr, &type, data, &size), ERROR_SUCCESS);
        EXPECT_STREQ(name, kEveryType[i].name);
        // On success the length leaves out the terminator.
        EXPECT_EQ(nameLength, std::strlen(kEveryType[i].name));
        EXPECT_EQ(type, kEveryType[i].type);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), kEveryType[i].data);
    }
    // The index just past the last row, 8 for the eight rows, ends the enumeration.
    char name[32];
    DWORD nameLength = sizeof name;
    EXPECT_EQ(RegEnumValueA(again, static_cast<DWORD>(std::size(kEveryType)), name, &nameLength,
                            nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(again);
}

TEST_F(RegistryTest, ShortBuffersGetMoreDataAndTheSizeNeeded)
{
    ASSERT_EQ(SetString(Key(), "Name", "abcdef"), ERROR_SUCCESS);

    // With no buffer the call succeeds and only reports: "abcdef" and its terminator make 7.
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExA(Key(), "Name", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));

    // Filled beforehand so that a partial copy into the short buffer would show.
    char buffer[8] = "xxxxxxx";
    size = 3;
    EXPECT_EQ(RegQueryValueExA(Key(), "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 7u);
    EXPECT_STREQ(buffer, "xxxxxxx");
    // Exactly the needed size is enough.
    size = 7;
    EXPECT_EQ(RegQueryValueExA(Key(), "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "abcdef");

    EXPECT_EQ(RegQueryValueExA(Key(), "Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    // A buffer without a size is refused, as the call could not know how much fits.
    EXPECT_EQ(RegQueryValueExA(Key(), "Name", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);

    // "Name" needs five characters with its terminator, one more than fits. Here the returned
    // length counts the terminator, unlike on success.
    char name[4];
    DWORD nameLength = sizeof name;
    EXPECT_EQ(RegEnumValueA(Key(), 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(nameLength, 5u);
}

TEST_F(RegistryTest, ValueNamesMatchIgnoringCaseAndKeepTheirFirstCase)
{
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueExA(Key(), "Mode", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
    // The second set finds the same value: it replaces type and data, while the name stays "Mode".
    ASSERT_EQ(SetString(Key(), "MODE", "text"), ERROR_SUCCESS);

    char name[16];
    DWORD nameLength = sizeof name, type = 0;
    ASSERT_EQ(RegEnumValueA(Key(), 0, name, &nameLength, nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, "Mode");
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // Index 1 must be empty, or the second spelling would have made a value of its own.
    nameLength = sizeof name;
    EXPECT_EQ(RegEnumValueA(Key(), 1, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    EXPECT_EQ(RegDeleteValueA(Key(), "mode"), ERROR_SUCCESS);
    // Error 2 is ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(QueryBytes(Key(), "Mode"), "<error 2>");
    EXPECT_EQ(RegDeleteValueA(Key(), "Mode"), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, AccessOfTheHandleLimitsWhatItMayDo)
{
    ASSERT_EQ(SetString(Key(), "Kept", "old"), ERROR_SUCCESS);
    HKEY sub = CreateKey(Key(), "Existing");
    RegCloseKey(sub);

    // A handle keeps the rights it was opened with, whatever the user could get by opening the key
    // again.
    HKEY reader = OpenKey(HKEY_CURRENT_USER, Path(), KEY_READ);
    EXPECT_EQ(SetString(reader, "Kept", "new"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(reader, "Kept"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(QueryBytes(reader, "Kept"), std::string("old\0", 4));
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyExA(reader, "New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(created, nullptr);
    // Opening an existing key needs no right to make one.
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(reader, "Existing", 0, nullptr, 0, KEY_READ, nullptr, &created, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    RegCloseKey(created);
    RegCloseKey(reader);

    // Write access does not include reading: error 5 is ERROR_ACCESS_DENIED, and listing the
    // subkeys is refused too.
    HKEY writer = OpenKey(HKEY_CURRENT_USER, Path(), KEY_WRITE);
    EXPECT_EQ(SetString(writer, "Kept", "new"), ERROR_SUCCESS);
    EXPECT_EQ(QueryBytes(writer, "Kept"), "<error 5>");
    char name[16];
    DWORD nameLength = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(writer, 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    RegCloseKey(writer);
}

TEST_F(RegistryTest, BadValueArgumentsStoreNothing)
{
    const BYTE bytes[4] = {1, 2, 3, 4};
    // One character over the registry's limit of 16383 for a value name.
    const std::string longName(16384, 'n');
    EXPECT_EQ(RegSetValueExA(Key(), "Short", 0, REG_DWORD, bytes, 3), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(Key(), "NoData", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExA(Key(), longName.c_str(), 0, REG_BINARY, bytes, 4), ERROR_INVALID_PARAMETER);
    char name[16];
    DWORD nameLength = sizeof name;
    // Nothing at index 0 proves that none of the three refused calls left a value behind.
    EXPECT_EQ(RegEnumValueA(Key(), 0, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, DamagedValuesFileReadsAsCorruptAndIsLeftAlone)
{
    ASSERT_EQ(SetString(Key(), "Setting", "precious"), ERROR_SUCCESS);
    // The store keeps keys as lower-case directories, so this path repeats the test's own name in
    // lower case. Renaming the test means changing it here as well.
    const std::string file = vl::kernel::RegistryRootDirectory(vl::kernel::RegistryRoot::CurrentUser) +
                             "/software/tests/damagedvaluesfilereadsascorruptandisleftalone/.values";
    const std::string good = ReadFile(file);
    ASSERT_FALSE(good.empty());

    std::string flipped = good;
    // Flips a single bit in the middle byte; the length stays right, so only a check of the
    // content can notice.
    flipped[flipped.size() / 2] ^= 0x20;
    const std::string damages[] = {good.substr(0, good.size() / 2), flipped, "", "[Setting]\nx=1\n",
                                   good + "trailing"};
    for (const std::string& damaged : damages) {
        WriteFile(file, damaged);
        // Error 1015 is ERROR_REGISTRY_CORRUPT. The set must fail as well, because writing a fresh
        // file would destroy what might still be recovered.
        EXPECT_EQ(QueryBytes(Key(), "Setting"), "<error 1015>") << damaged.size();
        EXPECT_EQ(SetString(Key(), "Setting", "lost"), ERROR_REGISTRY_CORRUPT);
        EXPECT_EQ(ReadFile(file), damaged);
    }
    // The same handle reads the value again once the good bytes are back, so the earlier failures
    // leave no lasting mark on it.
    WriteFile(file, good);
    EXPECT_EQ(QueryBytes(Key(), "Setting"), std::string("precious\0", 9));
}
