// The recent programs of the application profile: newest first, as many as "NumFiles"
// allows (at most four), a start without a menu name changing nothing.
#include "Launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the launcher's stored list of started programs by adding entries and reading them back by
// index, where 0 is the newest. The fixture's application object gives the profile a registry key
// of its own, which has to be set before the first entry is added or read.
class RecentPrograms : public testing::Test {
protected:
    void SetUp() override
    {
        m_app.SetModuleNames(::GetModuleHandleA(nullptr));
        // From here on the profile calls use the registry instead of an INI file.
        m_app.SetRegistryKey("Velmora Tests");
    }

    std::vector<std::string> MenuNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < RecentProgramCount(); ++i)
            names.emplace_back(static_cast<LPCSTR>(RecentProgramValue("MenuName%d", i)));
        return names;
    }

    CWinApp m_app;
};

TEST_F(RecentPrograms, NewestFirstFourKeptTwiceStartedStandsTwiceAndNoMenuNameChangesNothing)
{
    // The fifth start pushes out "One". The repeated "Two" is not merged, so index 3 is its older
    // entry.
    for (const char* name : {"One", "Two", "Three", "Two", "Five"})
        ASSERT_TRUE(AddRecentItem("VLCALL32.EXE", (std::string("\"C:\\Items\\") + name + ".rmt\"").c_str(), name));
    EXPECT_EQ(MenuNames(), (std::vector<std::string>{"Five", "Two", "Three", "Two"}));
    EXPECT_STREQ(RecentProgramValue("CommandLine%d", 0), "\"C:\\Items\\Five.rmt\"");
    EXPECT_STREQ(RecentProgramValue("AppName%d", 3), "VLCALL32.EXE");

    EXPECT_FALSE(AddRecentItem("VLCALL32.EXE", "\"C:\\Items\\Six.rmt\"", nullptr));
    EXPECT_EQ(MenuNames(), (std::vector<std::string>{"Five", "Two", "Three", "Two"}));
}

TEST_F(RecentPrograms, NumFilesIsKeptToFourAndZeroKeepsNone)
{
    struct Case {
        int numFiles;
        int kept;
    };
    // The count is clamped at both ends: 9 gives 4 and -3 gives 0.
    for (const Case c : {Case{9, 4}, Case{2, 2}, Case{0, 0}, Case{-3, 0}}) {
        m_app.WriteProfileInt(kRecentSection, "NumFiles", c.numFiles);
        EXPECT_EQ(RecentProgramCount(), c.kept) << c.numFiles;
    }
}

} // namespace
