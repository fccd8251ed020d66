// Help: the help file's name, the What's This tables and the requests made of the engine.
#include "common/support/CommonTest.h"

#include "HelpIds.h"
#include "vlcomm32.h"

#include "kernel/Paths.h"
#include "user/WinHelpSeams.h"

#include <set>
#include <string>

namespace vl::test {
namespace {

// Checks the What's This tables by dialog id, the help file's name and the requests that reach the
// recorded help engine. The tables are read as pairs of two numbers, and HelpContextMenu hands
// such a table to the engine by pointer. The last test clears the recorded calls before it makes
// its own, because the record is shared beyond a single request.
TEST(HelpIdsTest, MapHoldsItsSeventyFiveTablesAndTheirPairs)
{
    size_t pairs = 0;
    std::set<UINT> empty;
    for (UINT id = 0; id <= 0xFFFF; ++id) {
        const DWORD* table = WhatsThisHelpIds(id);
        if (!table)
            continue;
        size_t n = 0;
        // A pair of two zeros ends a table, so a table that starts with one gives n = 0 and its id
        // goes into `empty`.
        for (; table[2 * n] || table[2 * n + 1]; ++n)
            EXPECT_GE(table[2 * n + 1], 0x50000u) << id;
        pairs += n;
        if (n == 0)
            empty.insert(id);
    }
    EXPECT_EQ(vlcomm::HelpIdTables().size(), 75u);
    EXPECT_EQ(pairs, 424u);
    EXPECT_EQ(empty, (std::set<UINT>{124, 11851, 11859}));
    const DWORD* dialog2051 = WhatsThisHelpIds(2051);
    ASSERT_NE(dialog2051, nullptr);
    EXPECT_EQ(dialog2051[0], 10319u);
    EXPECT_EQ(dialog2051[1], 0x50000u + 10319);
    EXPECT_EQ(WhatsThisHelpIds(999), nullptr);
    // The low word of this id is 2051, so an id cut to 16 bits would wrongly find that dialog's
    // table.
    EXPECT_EQ(WhatsThisHelpIds(0x10000 + 2051), nullptr);
}

TEST(HelpFileTest, NameLengthAndCutBuffer)
{
    const std::string expected = vl::kernel::ToWindowsPath(BuildProgramDir().string()) + "\\VELMORA.HLP";
    EXPECT_EQ(HelpFileName(nullptr, 0), static_cast<int>(expected.size()) + 1);
    char full[300] = {};
    EXPECT_EQ(HelpFileName(full, sizeof full), static_cast<int>(expected.size()) + 1);
    EXPECT_EQ(std::string(full), expected);
    char small[6];
    // The fill makes a missing terminator visible. Six bytes hold five characters and the
    // terminator, and the result is then 6 instead of the full size.
    std::fill(std::begin(small), std::end(small), 'x');
    EXPECT_EQ(HelpFileName(small, sizeof small), 6);
    EXPECT_EQ(std::string(small), expected.substr(0, 5)) << "always terminated";
}

TEST(HelpFileTest, RequestsReachTheEngineOnlyForDialogsWithATable)
{
    vl::user::ClearWinHelpCalls();
    char file[300] = {};
    HelpFileName(file, sizeof file);
    HWND window = reinterpret_cast<HWND>(0x10);
    EXPECT_TRUE(HelpContext(window, 610));
    EXPECT_TRUE(HelpContextMenu(window, 11860));
    EXPECT_FALSE(HelpContextMenu(window, 999));
    const auto calls = vl::user::WinHelpCalls();
    ASSERT_EQ(calls.size(), 2u);
    // WinHelp takes the name of the window to show in after a '>'.
    EXPECT_EQ(calls[0].file, std::string(file) + ">main");
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, 610u);
    EXPECT_EQ(calls[1].file, file);
    EXPECT_EQ(calls[1].command, static_cast<UINT>(HELP_CONTEXTMENU));
    const auto* pairs = reinterpret_cast<const DWORD*>(calls[1].data);
    EXPECT_EQ(pairs, WhatsThisHelpIds(11860));
    EXPECT_EQ(pairs[0], 10435u);
    // Index 4 is the first number of the third pair.
    EXPECT_EQ(pairs[4], 10437u);
}

} // namespace
} // namespace vl::test
