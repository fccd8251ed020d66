// The entry bases: the order the rows sort in, the default command from the entry's menu,
// and the texts handed to the list, which are never NULL and stay within the list's buffer.
#include "ContainerFixture.h"

#include <cstring>

namespace vl::test {
namespace {

using EntryTest = ContainerTest;

TEST_F(EntryTest, TheNewItemRowSortsFirstAndAMissingTextBeforeAnyText)
{
    // Declared before the entries, so it is destroyed after them. They are on the stack and are
    // not added to it, so it must never free them.
    TestContainer container(m_section.c_str(), &m_log);
    TestNewEntry row(&container, &m_log);
    TestEntry a(&container, "a", "", &m_log), b(&container, "b", "", &m_log), c(&container, "c", "x", &m_log);
    struct Case {
        CItemEntry* pLeft;
        CItemEntry* pRight;
        int nSortCode;
        int nSign;
    };
    // The new-item row comes first under both codes and from either side. a and b have no detail,
    // so code 1 finds them equal, and both would come before the "x" of c.
    const Case cases[] = {
        {&row, &a, 0, -1}, {&row, &c, 1, -1}, {&a, &row, 1, 1},  // the key goes before any text
        {&a, &b, 0, -1},   {&a, &b, 1, 0},    {&a, &c, 1, -1},   {&c, &a, 1, 1},
    };
    for (const Case& k : cases) {
        const int r = container.CompareEntries(k.pLeft, k.pRight, k.nSortCode);
        // Only the sign of a comparison counts, so any result is reduced to -1, 0 or 1.
        EXPECT_EQ((r > 0) - (r < 0), k.nSign) << k.pLeft->GetName() << " / " << k.pRight->GetName();
    }
    // A null entry compares as equal and is not read.
    EXPECT_EQ(container.CompareEntries(&a, nullptr, 0), 0);
}

TEST_F(EntryTest, TheDefaultCommandIsTheFirstItemOfTheEntrysSubMenu)
{
    ASSERT_TRUE(Show());
    TestEntry* pEntry = m_pContainer->Entry("alpha");
    struct Case {
        UINT nMenu;
        int nSubMenu;
        UINT nCommand;
    };
    // 0 means no default command. Submenu 1 starts with a separator, and a submenu or menu that
    // cannot be found gives 0 too.
    const Case cases[] = {{IDR_TEST_ENTRY, 0, ID_TEST_RUN}, {IDR_TEST_ENTRY, 1, 0}, {IDR_TEST_ENTRY, 5, 0}, {0, 0, 0},
                          {999, 0, 0}};
    for (const Case& c : cases) {
        pEntry->m_nMenu = c.nMenu;
        pEntry->m_nSubMenu = c.nSubMenu;
        EXPECT_EQ(pEntry->GetDefaultCommand(), c.nCommand) << c.nMenu << "/" << c.nSubMenu;
    }
    pEntry->m_nMenu = IDR_TEST_ENTRY;
    pEntry->m_nSubMenu = 1;
    ::test::Recorder::Get().Clear();
    // With nothing to run, neither Open nor a double click may send a command to the frame.
    EXPECT_EQ(pEntry->Open(TRUE), 0);
    m_pContainer->OnDoubleClick(1, pEntry);
    ::test::Pump();
    EXPECT_TRUE(FrameCommands().empty()) << "a separator first: nothing to run";

    pEntry->m_nSubMenu = 0;
    pEntry->Open();
    EXPECT_EQ(FrameCommands(), (std::vector<UINT>{ID_TEST_RUN})) << "sent when the entry does not handle it";
}

TEST_F(EntryTest, DisplayTextsAreNeverNullAndStayWithinTheBuffer)
{
    ASSERT_TRUE(Show());
    TestEntry* pEntry = m_pContainer->Entry("alpha");
    pEntry->m_name = "a name longer than the buffer";
    struct Case {
        int nSubItem;
        std::string shown;
    };
    const Case cases[] = {{0, "a name "}, {1, "3"}};
    for (const Case& c : cases) {
        char buffer[16];
        // The filler shows any write beyond the 8 characters that the item allows.
        std::memset(buffer, '#', sizeof buffer);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iSubItem = c.nSubItem;
        item.pszText = buffer;
        // Room for 7 characters and the terminating null, so the long name is cut to "a name ".
        item.cchTextMax = 8;
        item.lParam = reinterpret_cast<LPARAM>(pEntry);
        m_pContainer->OnGetDispInfo(&item);
        EXPECT_EQ(std::string(item.pszText), c.shown);
        EXPECT_EQ(std::string(buffer + 8, 8), std::string(8, '#')) << "nothing written past the field";
    }
    // GetColumnTextPtr now returns null for the detail. The item below brings no buffer either,
    // and must still come back pointing at an empty string.
    pEntry->m_detail.clear();
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iSubItem = 1;
    item.lParam = reinterpret_cast<LPARAM>(pEntry);
    m_pContainer->OnGetDispInfo(&item);
    ASSERT_NE(item.pszText, nullptr);
    EXPECT_STREQ(item.pszText, "");
    // Image 0 is the one the TestEntry constructor sets.
    EXPECT_EQ(item.iImage, 0);
}

} // namespace
} // namespace vl::test
