// The terminal-emulation file: the shipped emulations and a refused file.
#include "cfgmgr/TerminalFile.h"
#include "vlcfgmgr.h"

#include "kernel/LittleEndian.h"
#include "support/TempDir.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Sorts the names by their flag while keeping file order within each group. VT320 is in the file
// and still returned by the calls; it is up to the caller to heed the flag.
TEST(TerminalFile, TheShippedEmulationsComeInFileOrderWithTheirOfferedFlag)
{
    ASSERT_EQ(TerminalOpenFile(0, 0), 0);
    BYTE record[VLCFG_TERMINAL_RECORD];
    std::vector<std::string> offered, keptBack;
    for (int r = TerminalGetFirst(record, sizeof record); r == 0; r = TerminalGetNext(record, sizeof record)) {
        (record[VLCFG_TERMINAL_OFFERED] ? offered : keptBack).push_back(reinterpret_cast<char*>(record));
        // The last byte of the name field must be NUL, since callers read the name as a C string.
        EXPECT_EQ(record[VLCFG_TERMINAL_NAME_SIZE - 1], 0);
        EXPECT_EQ(GetWord(record, VLCFG_TERMINAL_COLUMNS), 80);
    }
    EXPECT_EQ(offered, (std::vector<std::string> {"TTY", "VT52", "VT100", "VT220", "ANSI", "IBM 3101"}));
    EXPECT_EQ(keptBack, (std::vector<std::string> {"VT320"}));
    // Asking again after the end gives the end again.
    EXPECT_EQ(TerminalGetNext(record, sizeof record), VLCFG_E_END);
    // One byte less than a record is refused, not filled in part.
    EXPECT_EQ(TerminalGetFirst(record, VLCFG_TERMINAL_RECORD - 1), VLCFG_E_SHORT_BUFFER);
    TerminalCloseFile();
    EXPECT_EQ(TerminalGetFirst(record, sizeof record), VLCFG_E_NOT_OPEN);
}

TEST(TerminalFile, DamagedFilesAreRefused)
{
    // Each text breaks one rule: a name that is too long, a flag other than 0 or 1, a number used
    // twice, a missing name, and a section of another kind.
    const char* const texts[] = {
        "[terminal 1]\nname=" "ABCDEFGHIJKLMNOPQ\n", // 17 characters
        "[terminal 1]\nname=X\noffered=2\n",
        "[terminal 1]\nname=X\n[terminal 1]\nname=Y\n",
        "[terminal 1]\n",
        "[modem 1]\nname=X\n",
    };
    for (const char* text : texts) {
        // A new directory for each text, so no file is left over from the one before.
        vl::test::TempDir dir;
        std::ofstream(dir / "VLTERM.DAT", std::ios::binary) << text;
        std::vector<vl::cfgmgr::TerminalRecord> records;
        std::string error;
        EXPECT_EQ(vl::cfgmgr::LoadTerminalFile(dir / "VLTERM.DAT", records, error), VLCFG_E_DAMAGED) << text;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
