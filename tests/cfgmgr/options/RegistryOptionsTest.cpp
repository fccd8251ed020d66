// The registry store: where the options live, round trips, types, multi-strings.
#include "vlcfgmgr.h"

#include "kernel/registry.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Looks at the registry store from both sides: what the store writes is checked with plain
// registry calls, and SetRaw plants values of chosen type and size for the store to read. Entries
// collects a multi-string through the enumeration, with a callback that spoils each entry and asks
// to stop, so each list check also shows that neither has an effect.
void SetRaw(const char* key, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY handle = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(handle, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(handle);
}

// The optional result receives the enumeration's own return value, which tells a stored empty list
// (positive) from one that yields nothing because it is absent (0).
std::vector<std::string> Entries(int group, int id, int* result = nullptr)
{
    std::vector<std::string> entries;
    // The lambda captures nothing, so that it converts to a plain function pointer; the vector
    // travels through the context argument instead.
    const int found = VLRegEnumOptionMultiString(
        group, id,
        [](LPSTR entry, LPVOID context) {
            static_cast<std::vector<std::string>*>(context)->push_back(entry);
            entry[0] = '!'; // the entry is the callback's own copy
            return 0;       // asks to stop; the enumeration goes on
        },
        &entries);
    if (result)
        *result = found;
    return entries;
}

TEST(RegistryOptions, ValuesLiveUnderTheMachineOptionsKey)
{
    VLRegSetOptionValue(10, 1, -2);
    VLRegSetOptionString(10, 2, "C:\\items\\host.vlh");
    HKEY key = nullptr;
    // The group number names the subkey and the id, in decimal, names the value within it.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Velmora\\Options\\10", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0, number = 0, size = sizeof number;
    EXPECT_EQ(RegQueryValueExA(key, "1", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(static_cast<int>(number), -2);
    char text[64] = {};
    // The size is both input and output. The query before left it at 4, too small for the path.
    size = sizeof text;
    EXPECT_EQ(RegQueryValueExA(key, "2", nullptr, &type, reinterpret_cast<BYTE*>(text), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(text, "C:\\items\\host.vlh");
    RegCloseKey(key);

    int value = 0;
    EXPECT_GT(VLRegGetOptionValue(10, 1, &value, 0), 0);
    EXPECT_EQ(value, -2);
}

TEST(RegistryOptions, CapacityCountsTheNul)
{
    VLRegSetOptionString(0, 20, "abcdef");
    struct Case { int capacity; const char* read; };
    const Case cases[] = {{7, "abcdef"}, {6, "abcde"}, {1, ""}};
    for (const Case& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_GT(VLRegGetOptionString(0, 20, buffer, c.capacity), 0) << c.capacity;
        EXPECT_STREQ(buffer, c.read);
    }
}

TEST(RegistryOptions, AValueOfAnotherTypeReadsAsAbsent)
{
    // The text looks like a number, but the stored type decides and nothing is converted.
    SetRaw("Software\\Velmora\\Options\\0", "22", REG_SZ, "1", 2);
    const WORD shortNumber = 1;
    SetRaw("Software\\Velmora\\Options\\0", "25", REG_BINARY, &shortNumber, sizeof shortNumber);
    int value = 0;
    EXPECT_EQ(VLRegGetOptionValue(0, 22, &value, 0), 0);
    EXPECT_EQ(VLRegGetOptionValue(0, 25, &value, 0), 0);
    EXPECT_EQ(value, 0);
    char text[8] = "keep";
    VLRegSetOptionValue(0, 24, 1);
    EXPECT_EQ(VLRegGetOptionString(0, 24, text, sizeof text), 0);
    EXPECT_STREQ(text, "keep");
}

TEST(RegistryOptions, AMultiStringGivesOneCallbackPerEntryWhateverItReturns)
{
    // The block is 18 bytes: 6 for ALPHA, 5 for beta and 6 for GAMMA with their NULs, plus the
    // closing one.
    const char block[] = "ALPHA\0beta\0GAMMA\0"; // with the literal's NUL: the closing one
    VLRegSetOptionMultiString(4, 38, block, sizeof block);
    int found = 0;
    EXPECT_EQ(Entries(4, 38, &found), (std::vector<std::string> {"ALPHA", "beta", "GAMMA"}));
    EXPECT_GT(found, 0);
    EXPECT_EQ(Entries(4, 38), (std::vector<std::string> {"ALPHA", "beta", "GAMMA"})); // unchanged by the callback

    // One NUL is a valid list without entries: it replaces the old list, and the enumeration
    // succeeds with no callback.
    const char empty[] = "";
    VLRegSetOptionMultiString(4, 38, empty, sizeof empty);
    EXPECT_TRUE(Entries(4, 38, &found).empty());
    EXPECT_GT(found, 0);
}

TEST(RegistryOptions, ABlockWithoutItsNulIsRefusedAndTheOldListStays)
{
    const char block[] = "ONE\0";
    VLRegSetOptionMultiString(4, 38, block, sizeof block);
    // These 3 bytes stop before the literal's NUL, and a size of 0 has no NUL either.
    EXPECT_EQ(VLRegSetOptionMultiString(4, 38, "TWO", 3), 0);
    EXPECT_EQ(VLRegSetOptionMultiString(4, 38, block, 0), 0);
    EXPECT_EQ(Entries(4, 38), (std::vector<std::string> {"ONE"}));
}

TEST(RegistryOptions, AStoredListWhoseLastNulIsMissingStillGivesItsEntries)
{
    // Only A, NUL and B are stored, so the reader has to end the last entry by the stored size.
    SetRaw("Software\\Velmora\\Options\\4", "38", REG_MULTI_SZ, "A\0B", 3);
    EXPECT_EQ(Entries(4, 38), (std::vector<std::string> {"A", "B"}));
}

} // namespace
