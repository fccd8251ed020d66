/*
 * Looks up resources in MODRES.DLL, whose contents the generator beside these tests writes, and
 * checks the bytes, sizes and error codes. The usual path is FindResourceA for a handle,
 * LoadResource and LockResource for the data, and SizeofResource for its length. The fixture loads
 * the module before each of its tests and frees it afterwards, so a test that frees it early must
 * load it again.
 */
#include "kernel/ModuleResources.h"
#include "kernel/errors.h"
#include "kernel/modules.h"
#include "kernel/modules/ModuleTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ResourceTest : public testing::Test {
protected:
    void SetUp() override { m_module = LoadLibraryA(vl::test::TestModulePath("MODRES.DLL").c_str()); ASSERT_NE(m_module, nullptr); }
    void TearDown() override { FreeLibrary(m_module); }

    // Returns the resource's bytes as text, or "error" with the code, so that one table can hold
    // both outcomes. The length comes from SizeofResource because the data carries no terminator.
    std::string Text(LPCSTR name, LPCSTR type) const
    {
        const HRSRC found = FindResourceA(m_module, name, type);
        if (!found)
            return "error " + std::to_string(GetLastError());
        const HGLOBAL loaded = LoadResource(m_module, found);
        return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(m_module, found));
    }

    HMODULE m_module = nullptr;
};

TEST_F(ResourceTest, FindResourceMatchesIdsAndNamesOfTypeAndName)
{
    struct Case { LPCSTR name; LPCSTR type; const char* result; };
    // Ids may be given as numbers or as "#" and decimal digits, and names match in any case. "#1x"
    // is not a number, so it is looked up as a name and missed. Error 1814 means the type exists
    // but not the name, 1813 that the type itself is missing.
    const Case kCases[] = {
        {MAKEINTRESOURCE(1), RT_RCDATA, "first"},
        {"#1", RT_RCDATA, "first"},
        {MAKEINTRESOURCE(1), "#10", "first"},
        {"config", RT_RCDATA, "config data"},
        {MAKEINTRESOURCE(7), "cUsToM", "custom"},
        {MAKEINTRESOURCE(2), RT_RCDATA, ""},
        {MAKEINTRESOURCE(3), RT_RCDATA, "error 1814"},
        {"#1x", RT_RCDATA, "error 1814"},
        {MAKEINTRESOURCE(1), RT_BITMAP, "error 1813"},
        {MAKEINTRESOURCE(7), "OTHER", "error 1813"},
    };
    for (const Case& c : kCases) {
        // An integer id is carried in a pointer that does not point to text, so it must not be
        // streamed as a string.
        const std::string label = IS_INTRESOURCE(c.name) ? std::to_string(LOWORD(c.name)) : c.name;
        EXPECT_EQ(Text(c.name, c.type), c.result) << label;
    }
}

TEST_F(ResourceTest, ResourceDataStaysInPlaceAfterFreeing)
{
    const HRSRC found = FindResourceA(m_module, "CONFIG", RT_RCDATA);
    const HGLOBAL loaded = LoadResource(nullptr, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    // FreeResource returns FALSE for success.
    EXPECT_EQ(FreeResource(loaded), FALSE);
    FreeLibrary(m_module);
    EXPECT_EQ(std::string(data, SizeofResource(nullptr, found)), "config data");
    // Replaces the load given up above, so TearDown has one to free. The handle found again must
    // equal the old one, which means the data has not moved.
    m_module = LoadLibraryA(vl::test::TestModulePath("MODRES.DLL").c_str());
    EXPECT_EQ(FindResourceA(m_module, "CONFIG", RT_RCDATA), found);
}

TEST_F(ResourceTest, ModulesWithoutResourcesAndForeignHandlesFindNothing)
{
    SetLastError(0);
    // A null module means the program itself, which has no resources here.
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(1), RT_RCDATA), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));

    const HRSRC found = FindResourceA(m_module, MAKEINTRESOURCE(1), RT_RCDATA);
    // One byte past a real handle still lies within valid memory, so only a check for an exact
    // match can refuse it.
    const HRSRC inside = reinterpret_cast<HRSRC>(reinterpret_cast<char*>(found) + 1);
    int local = 0;
    for (HRSRC foreign : {inside, reinterpret_cast<HRSRC>(&local), HRSRC{}}) {
        SetLastError(0);
        EXPECT_EQ(LoadResource(m_module, foreign), nullptr);
        EXPECT_EQ(SizeofResource(m_module, foreign), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
}

TEST_F(ResourceTest, LoadStringCopiesFromItsBlockAndCutsToTheBuffer)
{
    struct Case { UINT id; int size; const char* text; int count; };
    // The size counts the terminator: 4 leaves room for "Lon", and 1 for an empty string. Ids 3
    // and 100 have no text, 3 because its place in block 1 is empty and 100 because its block, 100
    // / 16 + 1 = 7, does not exist.
    const Case kCases[] = {
        {1, 64, "Hello", 5},
        {2, 64, "Longer text", 11},
        {2, 4, "Lon", 3},
        {17, 64, "Seventeen", 9},
        {3, 64, "", 0},
        {100, 64, "", 0},
        {1, 1, "", 0},
    };
    for (const Case& c : kCases) {
        // The initial text shows that a missing string still writes an empty result, while size 0
        // further down leaves the buffer alone.
        char buffer[64] = "untouched";
        EXPECT_EQ(LoadStringA(m_module, c.id, buffer, c.size), c.count) << c.id << "/" << c.size;
        EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
    }
    char buffer[8] = "same";
    EXPECT_EQ(LoadStringA(m_module, 1, buffer, 0), 0);
    EXPECT_STREQ(buffer, "same");
}

TEST(ResourceKeyTest, OtherAreasFindResourcesThroughTheSameLookup)
{
    const HMODULE module = LoadLibraryA(vl::test::TestModulePath("MODRES.DLL").c_str());
    const std::optional<vl::kernel::ResourceData> data =
        vl::kernel::FindModuleResource(module, MAKEINTRESOURCE(7), "CUSTOM");
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->data), data->size), "custom");
    FreeLibrary(module);
}

} // namespace
