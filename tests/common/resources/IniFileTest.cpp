// INI helpers: names from strings, key listing, section deletion, defaults, missing names.
#include "common/support/CommonTest.h"

#include "vlcomm32.h"

#include "kernel/profile.h"

#include <string>

namespace vl::test {
namespace {

// LISTS.DLL names the section "Alpha" (1) and the keys "Beta" (2) and "Gamma" (3).
class IniFileTest : public CommonTest {
protected:
    // The INI file outlasts a single test, so each one starts by deleting the sections it uses.
    // The names come from the test library by string id, and key id 0 stands for the section as a
    // whole: with a null value it deletes the section, and when reading it lists the keys.
    void SetUp() override
    {
        CommonTest::SetUp();
        m_names = LoadLibraryA(VLCOMM_TEST_LISTS);
        ASSERT_NE(m_names, nullptr);
        IniFileSetString(m_names, 1, 0, nullptr, 0);
        WriteCommonProfileInt("A", "B", 0);
        // A null key deletes the whole section, including the 0 just written to B, so a later read
        // of B gives its default.
        WritePrivateProfileStringA("A", nullptr, nullptr, "VELMORA.INI");
    }
    void TearDown() override
    {
        FreeLibrary(m_names);
        CommonTest::TearDown();
    }
    std::string Keys()
    {
        // The list holds a terminator after each key, so the string is built from the returned
        // length; a negative result counts as an empty list.
        char list[128] = {};
        const int n = IniFileGetString(m_names, 1, 0, "", list, sizeof list, 0);
        return std::string(list, static_cast<size_t>(n > 0 ? n : 0));
    }
    HMODULE m_names = nullptr;
};

TEST_F(IniFileTest, WritesAndReadsNamedValuesOfTheCommonFile)
{
    EXPECT_EQ(IniFileGetInt(m_names, 1, 2, 7, 0), 7);
    EXPECT_TRUE(IniFileSetInt(m_names, 1, 2, 42, 0));
    EXPECT_EQ(IniFileGetInt(m_names, 1, 2, 7, 0), 42);
    // Reading by the literal names shows that ids 1 and 2 were turned into "Alpha" and "Beta".
    EXPECT_EQ(GetCommonProfileInt("Alpha", "Beta", 7), 42) << "file id 0 is the common INI file";

    EXPECT_TRUE(IniFileSetString(m_names, 1, 3, "text", 0));
    char out[32] = {};
    EXPECT_EQ(IniFileGetString(m_names, 1, 3, "dflt", out, sizeof out, 0), 4);
    EXPECT_STREQ(out, "text");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(IniFileTest, KeyIdZeroListsTheKeysAndDeletesTheSection)
{
    IniFileSetInt(m_names, 1, 2, 1, 0);
    IniFileSetStringKey(m_names, 1, "Literal", 0);
    // "Beta" and "Literal" with their terminators take 5 + 8 = 13 bytes. The length is given
    // because the constructor would otherwise stop at the first terminator.
    EXPECT_EQ(Keys(), std::string("Beta\0Literal\0", 13));
    EXPECT_TRUE(IniFileSetString(m_names, 1, 0, nullptr, 0));
    EXPECT_EQ(Keys(), "");
    EXPECT_EQ(IniFileGetInt(m_names, 1, 2, 9, 0), 9);
}

TEST_F(IniFileTest, MissingNamesReportMinusTen)
{
    // The section id 99 has no string. The result is -10 although the default is 0, so a failure
    // differs from a missing value.
    EXPECT_EQ(IniFileGetInt(m_names, 99, 2, 0, 0), -10);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, static_cast<UINT>(MB_ICONHAND));
    vl::user::ClearMessageBoxRecords();

    // Here the section and key names exist, and only the file id lacks a string.
    EXPECT_EQ(IniFileSetInt(m_names, 1, 2, 0, 60999), -10);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u) << "the missing string, then the missing file name";
    EXPECT_NE(boxes[1].text.find("inifile"), std::string::npos);
}

TEST_F(IniFileTest, CommonProfileIntegers)
{
    EXPECT_EQ(GetCommonProfileInt("A", "B", 7), 7);
    EXPECT_TRUE(WriteCommonProfileInt("A", "B", 12));
    EXPECT_EQ(GetCommonProfileInt("A", "B", 7), 12);
}

} // namespace
} // namespace vl::test
