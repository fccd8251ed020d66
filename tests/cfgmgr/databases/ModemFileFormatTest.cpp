// Modem files that break a rule are refused whole, with the reason.
#include "cfgmgr/ModemDatabase.h"
#include "vlcfgmgr.h"

#include "support/TempDir.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {

using vl::cfgmgr::ModemDatabase;

// Writes the text to a file of its own and returns the loader's code, with the reason in error.
// Binary mode brings the bytes to the loader unchanged. The database is dropped, as the callers
// look at the refusal alone.
int Load(const std::string& text, std::string& error)
{
    vl::test::TempDir dir;
    const std::string path = dir / "VLMODEM.DAT";
    std::ofstream(path, std::ios::binary) << text;
    ModemDatabase database;
    return ModemDatabase::Load(path, database, error);
}

const std::string kModem = "[modem 1]\nname=Plain\ninit=ATZ\\r\n";

TEST(ModemFileFormat, DamagedFilesAreRefusedWithTheReason)
{
    struct Case { std::string text; const char* reason; };
    // Each reason is a piece of the message, enough to show that the intended rule refused the
    // file. "PLAIN" collides with "Plain" because names are compared without case.
    const Case cases[] = {
        {kModem + "speed=fast\n", "speed"},
        {kModem + "colour=blue\n", "colour"},
        {kModem + "init=again\n", "init"},
        {"[modem 2]\nname=" + std::string(33, 'n') + "\n", "name"},
        {"[modem 2]\nspeed=1\n", "name is missing"},
        {kModem + "[modem 1]\nname=Other\n", "appears twice"},
        {kModem + "[modem 2]\nname=PLAIN\n", "appears twice"},
        {kModem + "link=5\n", "no continuation"},
        {kModem + "[continuation 9]\ninit=AT\n", "linked by no modem"},
        {kModem + "link=9\n[modem 2]\nname=B\nlink=9\n[continuation 9]\n", "linked twice"},
        {kModem + "[modem 32767]\nname=Custom\n", "record numbers"},
        {kModem + "[terminal 2]\nname=x\n", "[modem N]"},
        {"name=orphan\n" + kModem, "line 1"},
        {kModem + "[modem 3\n", "line 4"},
        {kModem + "[modem]\nname=X\n", "[kind N]"},
        {"[modem 3]\nname=Long\ninit=" + std::string(1000, 'A') + "\n", "continuation"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Load(c.text, error), VLCFG_E_DAMAGED) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// An absent file has a code of its own, so a caller can tell it from a damaged one.
TEST(ModemFileFormat, AMissingFileIsNoFile)
{
    ModemDatabase database;
    std::string error;
    EXPECT_EQ(ModemDatabase::Load("/nonexistent/VLMODEM.DAT", database, error), VLCFG_E_NO_FILE);
}

TEST(ModemFileFormat, EscapesAndEmptySlotsLandInTheRecord)
{
    vl::test::TempDir dir;
    const std::string path = dir / "VLMODEM.DAT";
    // After the C++ escapes the file holds AT\\N3\r in plain characters, which the loader turns
    // into AT\N3 and a carriage return.
    std::ofstream(path, std::ios::binary) << "# x\n[modem 4]\nname=Esc\ninit=AT\\\\N3\\r\nresponses=OK\n";
    ModemDatabase database;
    std::string error;
    ASSERT_EQ(ModemDatabase::Load(path, database, error), 0) << error;
    // Found as "esc" although the file says "Esc": the lookup ignores case.
    const vl::cfgmgr::ModemRecord* record = database.FindByName("esc");
    ASSERT_TRUE(record);
    const std::string commands(record->bytes.begin() + VLCFG_MODEM_HEAD, record->bytes.end());
    // The 23 bytes are six for the command and its NUL, 13 lone NULs for the empty slots between
    // init and responses, and "OK" with its NUL. The length is given because the string would
    // otherwise end at the first NUL.
    EXPECT_EQ(commands, std::string("AT\\N3\r\0" "\0\0\0\0\0\0\0\0\0\0\0\0\0" "OK\0", 23));
    EXPECT_EQ(record->bytes[VLCFG_MODEM_FORMAT], 1);
}

} // namespace
