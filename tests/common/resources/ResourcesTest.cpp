// vlres at start-up, strings, tables and filling list controls from a table.
#include "common/support/CommonTest.h"

#include "vlcomm32.h"

#include <string>

namespace vl::test {
namespace {

// Checks the start of the resource library, the reading of strings and tables from it, and the
// filling of list controls. The case without vlres runs in a private copy of the library, because
// the linked instance already has its resources. ListFillTest creates a real control under a
// parent window, lets LoadCBoxResourceEx fill it from a table of the test library and then asks
// the control by messages what it holds.
class ResourcesTest : public CommonTest {};

TEST_F(ResourcesTest, WithoutResourceLibraryTheLoadBoxShowsOnceAndLookupsReportMinusSix)
{
    CommonCopy copy(/*withResources=*/false);
    ASSERT_NE(copy.Module(), nullptr);
    // This box comes from loading the copy, before any of its exports is called.
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not load resource library!");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].icon, static_cast<UINT>(MB_ICONEXCLAMATION));

    EXPECT_EQ(copy.Proc<HINSTANCE(WINAPI*)()>("GetResourceInstance")(), nullptr);
    EXPECT_EQ(copy.Proc<HINSTANCE(WINAPI*)()>("GetCommonInstance")(), copy.Module());
    vl::user::ClearMessageBoxRecords();
    char text[64] = "unchanged";
    // The lookup fails, and so do the text and caption of its own error box, which therefore shows
    // two fixed fallback texts.
    EXPECT_EQ(copy.Proc<int(WINAPI*)(UINT, LPSTR, int)>("GetString")(264, text, sizeof text), -6);
    boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error loading error message");
    EXPECT_EQ(boxes[0].caption, "Error loading caption");
}

TEST_F(ResourcesTest, LoadsStringsAndTablesOfResourceLibrary)
{
    ASSERT_NE(GetResourceInstance(), nullptr);
    char text[64] = {};
    // Success is reported as 1, not as the length of the string, which would be 7.
    EXPECT_EQ(GetString(264, text, sizeof text), 1);
    EXPECT_STREQ(text, "VELMORA");
    EXPECT_EQ(GetString(60999, text, sizeof text), -6);
    EXPECT_EQ(Boxes().size(), 1u);

    HGLOBAL handle = nullptr;
    const auto* table = static_cast<const WORD*>(GetPtrToRes(nullptr, &handle, 427));
    ASSERT_NE(table, nullptr);
    EXPECT_GT(table[0], 0);
    EXPECT_NE(handle, nullptr);
    // An arbitrary handle value shows that a failed lookup leaves the caller's variable alone.
    HGLOBAL untouched = reinterpret_cast<HGLOBAL>(0x1234);
    EXPECT_EQ(GetPtrToRes(nullptr, &untouched, 9999), nullptr);
    EXPECT_EQ(untouched, reinterpret_cast<HGLOBAL>(0x1234));
}

class ListFillTest : public CommonTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        m_lists = LoadLibraryA(VLCOMM_TEST_LISTS);
        ASSERT_NE(m_lists, nullptr);
        m_parent = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        // The combo box style has the value 3, which for a list box means LBS_NOTIFY and LBS_SORT.
        // The names checked in the tests are in alphabetical order too, so sorting does not move
        // them.
        m_control = CreateWindowExA(0, GetParam(), "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, m_parent, nullptr,
                                    nullptr, nullptr);
        ASSERT_NE(m_control, nullptr);
    }
    void TearDown() override
    {
        // Destroying the parent destroys the control with it.
        DestroyWindow(m_parent);
        FreeLibrary(m_lists);
        CommonTest::TearDown();
    }
    // The comparison is exact, so both spellings of the combo box class take the combo messages
    // and only "ListBox" takes the others.
    bool IsCombo() const { return std::string(GetParam()) != "ListBox"; }
    LRESULT Count() const { return SendMessageA(m_control, IsCombo() ? CB_GETCOUNT : LB_GETCOUNT, 0, 0); }
    LRESULT Selected() const { return SendMessageA(m_control, IsCombo() ? CB_GETCURSEL : LB_GETCURSEL, 0, 0); }
    LRESULT Data(int i) const { return SendMessageA(m_control, IsCombo() ? CB_GETITEMDATA : LB_GETITEMDATA, i, 0); }
    std::string Text(int i) const
    {
        char text[64] = {};
        SendMessageA(m_control, IsCombo() ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        return text;
    }

    HMODULE m_lists = nullptr;
    HWND m_parent = nullptr;
    HWND m_control = nullptr;
};

TEST_P(ListFillTest, FillsInTableOrderWithItemDataAndSelects)
{
    EXPECT_EQ(LoadCBoxResourceEx(m_lists, m_control, 10, 1), 0);
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(Text(0), "Alpha");
    EXPECT_EQ(Text(2), "Gamma");
    EXPECT_EQ(Data(0), 0) << "no item data is attached";
    EXPECT_EQ(Data(1), 0);
    // 0x12345 needs more than 16 bits; cut to a word it would read 0x2345.
    EXPECT_EQ(Data(2), 0x12345);
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_P(ListFillTest, SelectionBeyondTheLastItemSelectsTheFirst)
{
    // The table has three items, so index 7 is out of range and the selection falls back to 0.
    EXPECT_EQ(LoadCBoxResourceEx(m_lists, m_control, 10, 7), 0);
    EXPECT_EQ(Selected(), 0);
}

TEST_P(ListFillTest, MissingTableAndMissingStringShowTheResourceBox)
{
    // A missing table is an error and leaves the control empty, whereas a missing string inside a
    // table still returns 0. Each of the two calls shows one box.
    EXPECT_EQ(LoadCBoxResourceEx(m_lists, m_control, 12, 0), -6);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(LoadCBoxResourceEx(m_lists, m_control, 11, 0), 0);
    EXPECT_EQ(Count(), 1) << "the entry with a missing string is left out, the loop goes on";
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, m_parent);
}

// Window class names ignore letter case, so the lower-case spelling must be recognised as a combo
// box as well.
INSTANTIATE_TEST_SUITE_P(Controls, ListFillTest, testing::Values("ComboBox", "combobox", "ListBox"));

} // namespace
} // namespace vl::test
