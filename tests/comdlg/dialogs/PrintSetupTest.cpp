// Print set-up worked through the automation layer: the printers of WIN.INI, the choice
// handed out as DEVMODE and DEVNAMES and handed back in, and the default without a dialog.
#include "comdlg/support/ScriptedDialog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "comdlg/comdlg.h"
#include "kernel/globalmem.h"
#include "kernel/profile.h"

#include <cstring>

namespace test {
namespace {

// Drives the print set-up dialog by script and reads the chosen printer back from the global
// memory blocks that PrintDlgA hands out. ReadNames and ReadMode copy a block's content into plain
// values, so a test can compare them after the block is unlocked. The fixture points VL_WINDIR at
// a temporary directory before SetUp writes a second printer to the profile, so each test starts
// from the same printers. The caller owns the returned blocks and frees them once no later request
// passes them in.
struct Names {
    std::string driver, device, port;
    WORD isDefault;
    bool operator==(const Names&) const = default;
};

// DEVNAMES is a header whose offsets count characters from the start of the block. The header is
// copied out first, then each string is built from block start plus offset, all before the unlock,
// as the pointer need not hold after it.
Names ReadNames(HGLOBAL block)
{
    const auto* p = static_cast<const char*>(GlobalLock(block));
    DEVNAMES n{};
    std::memcpy(&n, p, sizeof n);
    Names names{p + n.wDriverOffset, p + n.wDeviceOffset, p + n.wOutputOffset, n.wDefault};
    GlobalUnlock(block);
    return names;
}

// Returns a copy, so callers can look at the mode without keeping the block locked.
DEVMODEA ReadMode(HGLOBAL block)
{
    DEVMODEA mode{};
    std::memcpy(&mode, GlobalLock(block), sizeof mode);
    GlobalUnlock(block);
    return mode;
}

class PrintSetupTest : public ScriptedDialogTest {
protected:
    void SetUp() override
    {
        ScriptedDialogTest::SetUp();
        // The value is driver and port, and the key is the device name. The script shows the entry
        // as "Laser on LPT2:".
        WriteProfileStringA("devices", "Laser", "LASERDRV,LPT2:");
    }
    PRINTDLGA Request(DWORD flags)
    {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = flags;
        return pd;
    }

    vl::test::TempDir m_dirs;
    // Declared after m_dirs because its initialiser uses that path. Members are built before SetUp
    // runs, so the variable is already set when the profile is written.
    vl::test::ScopedEnv m_windir{"VL_WINDIR", (m_dirs / "windows").c_str()};
};

TEST_F(PrintSetupTest, TheChoiceGoesOutAsDevModeAndDevNamesAndComesBackIn)
{
    PRINTDLGA pd = Request(PD_PRINTSETUP | PD_RETURNDC);
    BOOL result = FALSE;
    // 1058 is the default printer and 1059 a specific one from list 1136; 1056 is portrait and
    // 1057 landscape. Picking a printer in the list must switch the choice from 1058 to 1059 by
    // itself.
    ScriptOutcome run = WhileScripted(
        "wait @\"Print Setup\"\n"
        "use @\"Print Setup\"\n"
        "expect #1088 text \"(currently Text Printer on LPT1:)\"\n"
        "expect #1058 checked\n"
        "expect #1136 count 2\n"
        "expect #1056 checked\n"
        "select #1136 \"Laser on LPT2:\"\n"
        "expect #1059 checked\n"
        "check #1057\n"
        "click #1\n"
        "waitgone @\"Print Setup\"\n",
        [&] { result = PrintDlgA(&pd); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    ASSERT_TRUE(result);
    // The last field is 0 because the printer was picked by name, not as the default.
    EXPECT_EQ(ReadNames(pd.hDevNames), (Names{"LASERDRV", "Laser", "LPT2:", 0}));
    DEVMODEA mode = ReadMode(pd.hDevMode);
    EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmDeviceName), "Laser");
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_TRUE(mode.dmFields & DM_ORIENTATION);
    ASSERT_TRUE(pd.hDC);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 1100);
    // A context asked for with PD_RETURNDC belongs to the caller.
    DeleteDC(pd.hDC);

    // Handed back in, the same choice shows; Cancel keeps the blocks as they are.
    pd.Flags = PD_PRINTSETUP;
    // Kept to show that Cancel leaves the very same handles in place, not merely equal content.
    const HGLOBAL names = pd.hDevNames, devMode = pd.hDevMode;
    run = WhileScripted(
        "wait @\"Print Setup\"\n"
        "use @\"Print Setup\"\n"
        "expect #1059 checked\n"
        "expect #1136 text \"Laser on LPT2:\"\n"
        "expect #1057 checked\n"
        "click #2\n"
        "waitgone @\"Print Setup\"\n",
        [&] { result = PrintDlgA(&pd); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    EXPECT_FALSE(result);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(pd.hDevNames, names);
    EXPECT_EQ(pd.hDevMode, devMode);

    // The Laser blocks are still passed in, so this run must replace both the printer and the
    // landscape setting. They are freed only after this third use.
    run = WhileScripted(
        "wait @\"Print Setup\"\n"
        "check @\"Print Setup\" #1058\n"
        "check @\"Print Setup\" #1056\n"
        "click @\"Print Setup\" #1\n"
        "waitgone @\"Print Setup\"\n",
        [&] { result = PrintDlgA(&pd); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    ASSERT_TRUE(result);
    EXPECT_EQ(ReadNames(pd.hDevNames), (Names{"TEXTPRN", "Text Printer", "LPT1:", DN_DEFAULTPRN}));
    EXPECT_EQ(ReadMode(pd.hDevMode).dmOrientation, DMORIENT_PORTRAIT);
    GlobalFree(pd.hDevNames);
    GlobalFree(pd.hDevMode);
}

TEST_F(PrintSetupTest, TheDefaultComesWithoutADialogAndWrongRequestsFail)
{
    // PD_RETURNDEFAULT needs both handles null on entry, as the zeroed structure gives; the first
    // case below breaks that rule.
    PRINTDLGA pd = Request(PD_RETURNDEFAULT);
    ASSERT_TRUE(PrintDlgA(&pd));
    EXPECT_EQ(ReadNames(pd.hDevNames), (Names{"TEXTPRN", "Text Printer", "LPT1:", DN_DEFAULTPRN}));

    struct Case {
        const char* what;
        DWORD flags;
        bool handles;
        DWORD error;
    };
    // The first row borrows the blocks obtained above, so these are freed only after the loop.
    // Flags of 0 ask for the print dialog itself, which is refused.
    const Case cases[] = {
        {"default with blocks", PD_RETURNDEFAULT, true, PDERR_RETDEFFAILURE},
        {"the print dialog", 0, false, CDERR_INITIALIZATION},
        {"hook missing", PD_PRINTSETUP | PD_ENABLESETUPHOOK, false, CDERR_NOHOOK},
    };
    for (const Case& c : cases) {
        PRINTDLGA request = Request(c.flags);
        if (c.handles)
            request.hDevNames = pd.hDevNames;
        EXPECT_FALSE(PrintDlgA(&request)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
    GlobalFree(pd.hDevNames);
    GlobalFree(pd.hDevMode);

    // A null key removes the whole section, which leaves no printer to list.
    WriteProfileStringA("devices", nullptr, nullptr);
    PRINTDLGA none = Request(PD_PRINTSETUP);
    EXPECT_FALSE(PrintDlgA(&none));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEVICES));
    // The same lack of printers has a different code here: set-up reports no devices, while asking
    // for the default reports no default printer.
    none.Flags = PD_RETURNDEFAULT;
    EXPECT_FALSE(PrintDlgA(&none));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_NODEFAULTPRN));
}

} // namespace
} // namespace test
