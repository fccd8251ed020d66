// The first-run setup records itself as done only when the user finishes it.
#include "suite/support/ModalDriver.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "user/Clock.h"
#include "vloptions.h"
#include "vlwiz32.h"

#include <fstream>

namespace vl::test {
namespace {

// Finds the dialog for the driver, and is also the caption expected on its message box.
constexpr const char* kCaption = "Velmora Setup";

class SmartSetupWizardTest : public testing::Test {
protected:
    void SetUp() override
    {
        user::Clock::UseVirtual();
        // Each test starts from a setup never run.
        VLRegSetOptionValue(OPT_FIRST_RUN_DONE.group, OPT_FIRST_RUN_DONE.id, 0);
    }

    static int FirstRunDone()
    {
        // Starts at -1 so that a read which leaves it untouched matches neither the 0 nor the 1
        // the tests expect.
        int value = -1;
        VLRegGetOptionValue(OPT_FIRST_RUN_DONE.group, OPT_FIRST_RUN_DONE.id, &value, 0);
        return value;
    }

    int Run(const std::function<void(HWND)>& drive)
    {
        return driver.Drive(kCaption, [] { return SmartSetupWizard(nullptr); }, drive);
    }

    ModalDriver driver;
};

TEST_F(SmartSetupWizardTest, FinishRecordsTheSetupAsDone)
{
    EXPECT_EQ(Run([&](HWND dialog) { driver.Click(dialog, IDOK); }), 1);
    EXPECT_EQ(FirstRunDone(), 1);
}

// Both ways out run against the same option, which SetUp put to 0, so one check at the end covers
// the two.
TEST_F(SmartSetupWizardTest, CancelAndEscRecordNothing)
{
    EXPECT_EQ(Run([&](HWND dialog) { driver.Click(dialog, IDCANCEL); }), 0);
    EXPECT_EQ(Run([&](HWND dialog) { driver.Press(dialog, "Esc"); }), 0);
    EXPECT_EQ(FirstRunDone(), 0);
}

TEST_F(SmartSetupWizardTest, AFinishThatCannotBeRecordedSaysSoAndKeepsTheDialog)
{
    // A registry under a plain file cannot be written.
    TempDir dir;
    const std::string blocker = dir / "blocker";
    // The temporary stream closes at the end of this statement, so the plain file is in place
    // before the registry path points below it.
    std::ofstream(blocker) << "x";
    // Declared after `dir`, so the variable is restored before the directory is removed.
    ScopedEnv registry("VL_REGISTRY_DIR", (blocker + "/registry").c_str());
    bool stillShown = false;
    std::vector<automation::MessageBoxRecord> boxes;
    const int result = Run([&](HWND dialog) {
        ASSERT_TRUE(driver.target.Click(GetDlgItem(dialog, IDOK), {}).Ok());
        driver.target.WaitIdle();
        boxes = driver.target.MessageBoxes();
        driver.Press(driver.target.ActiveWindow(), "Enter");
        // Has to be sampled between answering the message and cancelling, because the dialog is
        // gone once Run returns; hence the variables outside the lambda.
        stillShown = IsWindow(dialog) && IsWindowVisible(dialog);
        driver.Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(stillShown);
    // An ASSERT, because the lines below index the first box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kCaption);
    EXPECT_NE(boxes[0].text.find("could not be recorded"), std::string::npos) << boxes[0].text;
}

} // namespace
} // namespace vl::test
