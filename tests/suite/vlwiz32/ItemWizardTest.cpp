// The new-item wizards: what Finish makes, that Cancel and refused input make nothing,
// and that Back keeps the user's work.
#include "suite/support/ModalDriver.h"
#include "support/TempDir.h"
#include "user/Clock.h"
#include "vlwiz32.h"

#include "kernel/LittleEndian.h"
#include "kernel/Paths.h"
#include "vlio/vlio.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vl::test {
namespace {

// The wizard's controls (its resource ids).
constexpr int kName = 1003;
constexpr int kField1 = 1005;
constexpr int kField2 = 1007;
constexpr int kOpenNow = 1008;
constexpr int kBack = 1010;
constexpr int kNext = 1011;

using WizardFn = decltype(&CallHostWizard);

// One row ties a wizard to the VLIO functions that read its item back, so the same test steps can
// run for each kind. The function pointer types are taken from the CallHost_ family, so a family
// with other signatures does not compile here.
struct KindCase {
    const char* label;
    WizardFn wizard;
    const char* caption;
    const char* extension;
    decltype(&CallHost_OpenFile) openFile;
    decltype(&CallHost_ReadFile) readFile;
    decltype(&CallHost_CloseFile) closeFile;
    decltype(&CallHost_RegisterClient) registerClient;
    decltype(&CallHost_UnregisterClient) unregisterClient;
    size_t recordSize;
    bool settings;       // the settings page has a first field
    const char* field1;  // a text typed into it, NULL: none (a number, or no field)
    // Byte offset in the record where the typed text starts; not used when field1 is NULL.
    size_t field1Offset;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a parameter instead
// of its raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.label; }

// The order must match the five function members of KindCase, because the rows below are filled in
// by position.
#define VLWIZ_KIND(prefix) prefix##OpenFile, prefix##ReadFile, prefix##CloseFile, prefix##RegisterClient, \
                           prefix##UnregisterClient

// RemoteControl(), BeAHost() and Caller() below pick rows 0, 2 and 5, so a row added or moved here
// must be matched there. The offsets are sums: 36 + 554 + 2 puts the text at byte 592, and 424 +
// 554 + 2 at byte 980.
const KindCase kKinds[] = {
    {"RemoteControl", CallHostWizard, "New Remote Control Item", ".vrc", VLWIZ_KIND(CallHost_),
     VLIO_CALLHOST_RECORD_SIZE, true, "555-0100", 36 + 554 + 2},
    {"FileTransfer", FileTransferWizard, "New File Transfer Item", ".vrc", VLWIZ_KIND(CallHost_),
     VLIO_CALLHOST_RECORD_SIZE, true, "555-0101", 36 + 554 + 2},
    {"BeAHost", BeAHostWizard, "New Be-a-Host Item", ".vbh", VLWIZ_KIND(BeHost_), VLIO_BEHOST_RECORD_SIZE, true,
     nullptr, 0},
    {"Gateway", GatewayWizard, "New Gateway Item", ".vgw", VLWIZ_KIND(Gateway_), VLIO_GATEWAY_RECORD_SIZE, false, nullptr,
     0},
    {"OnlineService", CallOnlineServiceWizard, "New Online Service Item", ".vos", VLWIZ_KIND(OnlSvc_),
     VLIO_ONLSVC_RECORD_SIZE, true, "555-0102", 424 + 554 + 2},
    {"Caller", CallerWizard, "New Caller", ".vcl", VLWIZ_KIND(Callers_), VLIO_CALLER_RECORD_SIZE, true, "ann", 16},
};

// Binary mode keeps the bytes exact for comparison; a file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ItemWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        user::Clock::UseVirtual();
        ::setenv("VL_SECRET_SCRYPT_LOG2N", "10", 1);
        m_windowsDir = kernel::ToWindowsPath(m_dir.Path().string());
    }

    // Hands the driver both the wizard call and the steps to perform on its dialog, found by
    // caption, and returns the result the tests compare: 0 for nothing made, 1 for an item made, 2
    // for one to use at once. Without `info` a local record stands in, since a wizard given a null
    // one returns 0 without a dialog.
    int Run(const KindCase& kind, const std::function<void(HWND)>& drive, tagRECINFO* info = nullptr)
    {
        tagRECINFO local{};
        tagRECINFO* out = info ? info : &local;
        return driver.Drive(kind.caption, [&] { return kind.wizard(nullptr, out, m_windowsDir.c_str(), 0); },
                            drive);
    }

    void Type(HWND dialog, int control, const std::string& text)
    {
        // A failed ASSERT leaves only this helper; the caller's steps go on with the failure
        // recorded.
        ASSERT_TRUE(driver.target.SetText(GetDlgItem(dialog, control), text).Ok()) << control;
        driver.target.WaitIdle();
    }

    // Names the item and goes on to the settings page.
    void ToSettings(HWND dialog, const std::string& name)
    {
        Type(dialog, kName, name);
        driver.Click(dialog, kNext);
    }

    // Clicks `control`, which is to refuse with a message; answers it and returns its text.
    std::string ClickRefused(HWND dialog, int control)
    {
        // Counted before the click so that messages from earlier refusals are not taken for a new
        // one; exactly one more must appear.
        const size_t before = driver.target.MessageBoxes().size();
        EXPECT_TRUE(driver.target.Click(GetDlgItem(dialog, control), {}).Ok());
        driver.target.WaitIdle();
        const auto boxes = driver.target.MessageBoxes();
        if (boxes.size() != before + 1) {
            ADD_FAILURE() << "no message for control " << control;
            return {};
        }
        // The message box is the active window here and must be answered before the caller can go
        // on with the dialog. `boxes` is a copy, so its text is still there afterwards.
        driver.Press(driver.target.ActiveWindow(), "Enter");
        return boxes.back().text;
    }

    static bool Shown(HWND dialog, int control) { return IsWindowVisible(GetDlgItem(dialog, control)); }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            if (entry.path().filename().string()[0] != '.')
                names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted for comparison. The order is by
        // byte: "Office 2.vrc" comes before "Office.vrc" because a space (0x20) is less than a dot
        // (0x2E).
        std::sort(names.begin(), names.end());
        return names;
    }

    // The kind record of the item that `info` names, read through VLIO as the containers
    // do; empty when it cannot be opened for editing (the wizard still holding it).
    std::vector<BYTE> Record(const KindCase& kind, const tagRECINFO& info)
    {
        const DWORD client = kind.registerClient(m_windowsDir.c_str(), 0);
        std::vector<BYTE> record(kind.recordSize);
        const int handle = kind.openFile(client, info.szFileName, VLIO_HOLD_FOR_EDIT, nullptr);
        // The read is tried only with a valid handle. Either failure empties the record, so
        // callers can tell it from a good one by its size.
        if (handle == -1 || !kind.readFile(client, handle, 0, nullptr, record.data()))
            record.clear();
        // The handle is closed even when the read failed, and the client is unregistered on each
        // path, so this helper leaves no hold of its own on the item.
        if (handle != -1)
            kind.closeFile(client, handle);
        kind.unregisterClient(client);
        return record;
    }

    // Reads up to the first NUL, so the record must reach past `offset` and hold a NUL after it;
    // an empty record does not qualify.
    static std::string TextAt(const std::vector<BYTE>& record, size_t offset)
    {
        return reinterpret_cast<const char*>(record.data() + offset);
    }

    TempDir m_dir;
    std::string m_windowsDir;
    ModalDriver driver;
};

// Each TEST_P on this fixture runs once for each row of kKinds, with a fresh directory and driver
// every time.
class EveryKind : public ItemWizardTest, public testing::WithParamInterface<KindCase> {};

TEST_P(EveryKind, FinishMakesTheItemWithItsSettingsAndClosesIt)
{
    const KindCase& kind = GetParam();
    tagRECINFO info{};
    const int result = Run(
        kind,
        [&](HWND dialog) {
            EXPECT_TRUE(Shown(dialog, kName));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK))) << "Finish before the settings page";
            ToSettings(dialog, "Office link");
            EXPECT_FALSE(Shown(dialog, kName));
            // The Gateway row has no first field, so there the control must stay hidden on the
            // settings page too.
            EXPECT_EQ(Shown(dialog, kField1), kind.settings);
            if (kind.field1)
                Type(dialog, kField1, kind.field1);
            driver.Click(dialog, IDOK);
        },
        &info);
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(info.szDisplayName, "Office link");
    const std::string fileName = std::string("Office link") + kind.extension;
    EXPECT_EQ(Files(), std::vector<std::string>{fileName});
    // Only the last component is compared, so the check holds whether szFileName carries a folder
    // or just the name.
    EXPECT_EQ(std::string(kernel::LastComponent(info.szFileName)), fileName);

    // Read after the wizard has returned: an open for editing that succeeds now shows that the
    // wizard let go of the item.
    const std::vector<BYTE> record = Record(kind, info);
    ASSERT_EQ(record.size(), kind.recordSize) << "the item cannot be opened for editing";
    if (kind.field1) {
        EXPECT_EQ(TextAt(record, kind.field1Offset), kind.field1);
    }
}

// Cancels once from the settings page with the button and once from the name page with Esc. Both
// runs share `info`, so the final check shows that neither wrote a file name into it.
TEST_P(EveryKind, CancelOnEitherPageMakesNothing)
{
    const KindCase& kind = GetParam();
    tagRECINFO info{};
    EXPECT_EQ(Run(kind, [&](HWND dialog) {
        ToSettings(dialog, "Never");
        driver.Click(dialog, IDCANCEL);
    }, &info), 0);
    EXPECT_EQ(Run(kind, [&](HWND dialog) { driver.Press(dialog, "Esc"); }, &info), 0);
    EXPECT_TRUE(Files().empty());
    EXPECT_EQ(info.szFileName[0], '\0');
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return info.param.label; });

const KindCase& RemoteControl() { return kKinds[0]; }
const KindCase& BeAHost() { return kKinds[2]; }
const KindCase& Caller() { return kKinds[5]; }

TEST_F(ItemWizardTest, UseAtOnceGivesTwo)
{
    EXPECT_EQ(Run(RemoteControl(), [&](HWND dialog) {
        Type(dialog, kName, "Now");
        driver.Press(dialog, "Enter");  // Enter on the name page is Next
        ASSERT_TRUE(driver.target.SetCheck(GetDlgItem(dialog, kOpenNow), true).Ok());
        driver.Click(dialog, IDOK);
    }), 2);
    EXPECT_EQ(Files(), std::vector<std::string>{"Now.vrc"});
}

TEST_F(ItemWizardTest, BackReturnsToTheNameAndKeepsTheSettings)
{
    tagRECINFO info{};
    EXPECT_EQ(Run(RemoteControl(), [&](HWND dialog) {
        ToSettings(dialog, "First");
        Type(dialog, kField1, "555-0199");
        driver.Click(dialog, kBack);
        EXPECT_TRUE(Shown(dialog, kName));
        EXPECT_FALSE(Shown(dialog, kField1));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kBack)));
        // Only the name is entered again. The number is not retyped, so finding "555-0199" in the
        // record shows that the settings page kept it across Back.
        ToSettings(dialog, "Second");
        driver.Click(dialog, IDOK);
    }, &info), 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"Second.vrc"});
    EXPECT_EQ(TextAt(Record(RemoteControl(), info), 36 + 554 + 2), "555-0199");
}

TEST_F(ItemWizardTest, NamesThatCannotBeFileNamesAreRefusedOnTheNamePage)
{
    // Covers an empty name, both path separators, the parent directory, device names in either
    // case and with an extension, a control character, a leading space, a trailing dot and a
    // colon.
    for (const char* name : {"", "a\\b", "a/b", "..", "CON", "lpt1.txt", "tab\there", " lead", "trail.", "a:b"}) {
        SCOPED_TRACE(testing::Message() << '"' << name << '"');
        EXPECT_EQ(Run(RemoteControl(), [&](HWND dialog) {
            Type(dialog, kName, name);
            EXPECT_NE(ClickRefused(dialog, kNext).find("cannot be the name of an item"), std::string::npos);
            EXPECT_TRUE(Shown(dialog, kName)) << "left the name page";
            // A refusal leaves the dialog open, so it has to be cancelled for the wizard to
            // return; that is also why each run gives 0.
            driver.Click(dialog, IDCANCEL);
        }), 0);
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(ItemWizardTest, AnExistingNameIsRefusedAndTheItemKeptAsItWas)
{
    tagRECINFO first{};
    ASSERT_EQ(Run(RemoteControl(), [&](HWND dialog) {
        ToSettings(dialog, "Office");
        Type(dialog, kField1, "555-0001");
        driver.Click(dialog, IDOK);
    }, &first), 1);
    // Taken before the second wizard runs, so that the comparison below would show any change to
    // the first item.
    const std::string before = FileBytes(m_dir / "Office.vrc");

    tagRECINFO second{};
    EXPECT_EQ(Run(RemoteControl(), [&](HWND dialog) {
        Type(dialog, kName, "OFFICE");  // item names are the same in any case
        driver.Click(dialog, kNext);
        // The name page accepts the duplicate; the clash comes out only at Finish. This number is
        // typed once, and the last check finds it in "Office 2", so the settings outlive the
        // return to the name page.
        Type(dialog, kField1, "555-0002");
        EXPECT_NE(ClickRefused(dialog, IDOK).find("already exists"), std::string::npos);
        EXPECT_TRUE(Shown(dialog, kName)) << "not back on the name page";
        ToSettings(dialog, "Office 2");
        driver.Click(dialog, IDOK);
    }, &second), 1);
    EXPECT_EQ(FileBytes(m_dir / "Office.vrc"), before);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Office 2.vrc", "Office.vrc"}));
    EXPECT_EQ(TextAt(Record(RemoteControl(), second), 36 + 554 + 2), "555-0002");
}

TEST_F(ItemWizardTest, BeAHostKeepsTheConfirmationTimeoutInRange)
{
    tagRECINFO info{};
    EXPECT_EQ(Run(BeAHost(), [&](HWND dialog) {
        ToSettings(dialog, "Desk");
        EXPECT_EQ(GetDlgItemInt(dialog, kField1, nullptr, FALSE), 30u) << "the default";
        // 4 and 121 lie just outside the range on either side, and the empty text is no number at
        // all; 120 below is the upper limit and must be accepted.
        for (const char* bad : {"4", "121", ""}) {
            Type(dialog, kField1, bad);
            EXPECT_NE(ClickRefused(dialog, IDOK).find("from 5 to 120"), std::string::npos) << bad;
        }
        // Checked while the dialog is still open, so it covers the three refusals before Finish
        // makes the file.
        EXPECT_TRUE(Files().empty());
        Type(dialog, kField1, "120");
        driver.Click(dialog, IDOK);
    }, &info), 1);
    // The timeout is read back as a 16-bit value at byte 20 of the record.
    EXPECT_EQ(GetWord(Record(BeAHost(), info).data(), 20), 120);
}

TEST_F(ItemWizardTest, ACallerNeedsALoginOfItsOwnAndKeepsOnlyAHashOfThePassword)
{
    tagRECINFO ann{};
    EXPECT_EQ(Run(Caller(), [&](HWND dialog) {
        ToSettings(dialog, "Ann");
        EXPECT_NE(ClickRefused(dialog, IDOK).find("needs a log-in name"), std::string::npos);
        Type(dialog, kField1, "ann");
        Type(dialog, kField2, "secret words");
        driver.Click(dialog, IDOK);
    }, &ann), 1);
    const std::vector<BYTE> record = Record(Caller(), ann);
    EXPECT_EQ(TextAt(record, 16), "ann");
    // Searches the whole file, not just the record's fields, for the password as typed.
    EXPECT_EQ(FileBytes(m_dir / "Ann.vcl").find("secret words"), std::string::npos);

    EXPECT_EQ(Run(Caller(), [&](HWND dialog) {
        ToSettings(dialog, "Another Ann");
        // Differs from the first caller's log-in only in case and must still count as the same
        // one, although the item name is new.
        Type(dialog, kField1, "ANN");
        EXPECT_NE(ClickRefused(dialog, IDOK).find("already used by another caller"), std::string::npos);
        driver.Click(dialog, IDCANCEL);
    }), 0);
    EXPECT_EQ(Files(), std::vector<std::string>{"Ann.vcl"});
}

TEST_F(ItemWizardTest, AFolderThatCannotTakeTheItemIsReportedAndNothingMade)
{
    // The path lies inside the test's directory but is never created, so the item has no folder to
    // go into. The last check makes sure the wizard did not create that folder itself.
    m_windowsDir = kernel::ToWindowsPath((m_dir / "missing").c_str());
    EXPECT_EQ(Run(RemoteControl(), [&](HWND dialog) {
        ToSettings(dialog, "Nowhere");
        EXPECT_NE(ClickRefused(dialog, IDOK).find("could not be created"), std::string::npos);
        driver.Click(dialog, IDCANCEL);
    }), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "missing"));
}

TEST_F(ItemWizardTest, MissingArgumentsShowNothing)
{
    tagRECINFO info{};
    // Called without the driver, since no dialog is expected: a null record or a null folder must
    // give 0 at once. A dialog shown here would have nobody to answer it.
    EXPECT_EQ(CallHostWizard(nullptr, nullptr, m_windowsDir.c_str(), 0), 0);
    EXPECT_EQ(CallerWizard(nullptr, &info, nullptr, 0), 0);
}

} // namespace
} // namespace vl::test
