// Init and terminate nest; options and the personal directory need neither.
#include "vlcfgmgr.h"

#include "kernel/Paths.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Separates what depends on the init count from what does not: options work before, between and
// after the init pairs, while the modem file closes with the terminate that matches the first
// init. ModemFileOpen asks for a first record and takes every result but the not-open error as
// open, so a failure for another reason still counts as open.
bool ModemFileOpen()
{
    std::vector<BYTE> buffer(1024);
    return ModemGetFirst(buffer.data(), 1024, VLCFG_KEY_NAME) != VLCFG_E_NOT_OPEN;
}

TEST(Lifetime, OptionsAreReadAndWrittenWithoutInit)
{
    int value = 7;
    EXPECT_EQ(VLGetOptionValue(0, 2, &value, 0), 0);
    EXPECT_EQ(value, 7);
    VLSetOptionValue(0, 2, 1);
    VLRegSetOptionValue(0, 14, 1);
    int file = 0, registry = 0;
    EXPECT_GT(VLGetOptionValue(0, 2, &file, 0), 0);
    EXPECT_GT(VLRegGetOptionValue(0, 14, &registry, 0), 0);
    EXPECT_EQ(file, 1);
    EXPECT_EQ(registry, 1);
}

TEST(Lifetime, PairsNestAndOnlyTheLastTerminateClosesTheDataFiles)
{
    EXPECT_EQ(VLConfigFilesTerminate(0, 0), 0); // without an init: nothing happens
    ASSERT_EQ(VLConfigFilesInit("C:\\prog", "C:\\prog"), 0);
    ASSERT_EQ(VLConfigFilesInit("C:\\prog", "C:\\prog"), 0); // the Options sheet's pair
    ASSERT_EQ(ModemOpenFile(0, VLCFG_MODEM_LIST), 0);
    // This undoes the second init; one is still outstanding, so the modem file must stay open.
    VLConfigFilesTerminate(0, 0);
    EXPECT_TRUE(ModemFileOpen());
    VLSetOptionString(0, 1, "STATION");
    char name[25] = {};
    EXPECT_GT(VLGetOptionString(0, 1, name, sizeof name), 0);
    EXPECT_STREQ(name, "STATION");
    VLConfigFilesTerminate(0, 0);
    EXPECT_FALSE(ModemFileOpen());
    EXPECT_EQ(VLConfigFilesTerminate(0, 0), 0);
    EXPECT_GT(VLGetOptionString(0, 1, name, sizeof name), 0);
}

TEST(Lifetime, ThePersonalDirectoryIsMadeAndGivenInTheWindowsView)
{
    char path[261] = {};
    ASSERT_GT(VLPersonalPathGet(path, sizeof path), 0);
    EXPECT_EQ(path[1], ':');
    const std::optional<std::string> host = vl::kernel::ToHostPath(path);
    ASSERT_TRUE(host);
    EXPECT_TRUE(std::filesystem::is_directory(*host));
    EXPECT_EQ(vl::kernel::ToWindowsPath(std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/personal"), path);

    char small[4] = "abc";
    // Four bytes cannot hold the path. Unlike an option string it is not cut to fit: the call
    // fails and the buffer keeps its text.
    EXPECT_EQ(VLPersonalPathGet(small, sizeof small), 0);
    EXPECT_STREQ(small, "abc");
}

} // namespace
