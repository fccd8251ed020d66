// Long and short file names, and the computer name the suite shows.
#include "common/support/CommonTest.h"

#include "vlcfgmgr.h"
#include "vlcomm32.h"

#include "kernel/Paths.h"
#include "kernel/system.h"

#include <filesystem>
#include <string>

namespace vl::test {
namespace {

// Checks the conversion between short and long file names and the choice of the computer name that
// is shown. The file name tests work in a temporary directory, translate its path to Windows form
// and compare the text written to the output buffer. Listing captures a directory's contents
// before and after a call, to show that nothing was created. The computer name test stores options
// first and then compares the answer with them or with HostName.
std::string Listing(const std::filesystem::path& dir)
{
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names += entry.path().filename().string() + ";";
    return names;
}

TEST(FileNamesTest, ShortNameOfAMissingFileJoinsTheExistingDirectoryAndCreatesNothing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    // Taken before the call, as the lookup of a missing file must not leave one behind.
    const std::string before = Listing(dir.Path() / "sub");
    const std::string missing = vl::kernel::ToWindowsPath((dir.Path() / "sub").string()) + "\\missing.txt";
    char out[261] = {};
    EXPECT_EQ(VLGetShortFileName(missing.c_str(), out, 0), 1);
    EXPECT_EQ(std::string(out), missing);
    EXPECT_EQ(Listing(dir.Path() / "sub"), before);

    char root[8] = {};
    // A root has no last component to split off, and it comes back unchanged, backslash included.
    EXPECT_EQ(VLGetShortFileName("C:\\", root, 0), 1);
    EXPECT_STREQ(root, "C:\\");
}

TEST(FileNamesTest, LongNameIsTheLastComponentOrThePathWhenMissing)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "Long Directory Name");
    const std::string windows = vl::kernel::ToWindowsPath(dir.Path().string());
    char out[261] = {};
    // Asked for in lower case, the name returns with the capitals stored on disk and without its
    // directory.
    EXPECT_EQ(VLGetLongFileName((windows + "\\long directory name").c_str(), out, 0), 1);
    EXPECT_STREQ(out, "Long Directory Name");
    // For a missing entry the result is 0, yet the buffer still receives the whole path as given.
    EXPECT_EQ(VLGetLongFileName((windows + "\\none").c_str(), out, 0), 0);
    EXPECT_EQ(std::string(out), windows + "\\none");
    EXPECT_EQ(VLGetLongFileName("", out, 0), 0);
}

std::string HostName()
{
    char name[32] = {};
    // In and out: it carries the buffer's size into the call and the name's length back.
    DWORD size = sizeof name;
    GetComputerNameA(name, &size);
    return name;
}

TEST(ComputerNameTest, ChoiceOfTheOptionDecides)
{
    // No profile record beside VLCOMM32 in the build: its computer-name word is 0.
    ASSERT_FALSE(std::filesystem::exists(BuildProgramDir() / "velmora.bin"));
    struct Case {
        int choice;
        const char* stored;  // option (0, 1), NULL: none
        int result;
        std::string name;    // "" with result 0: `out` untouched
    };
    // Choice 2 declines and leaves the buffer alone, 1 takes the machine's name even though "kept"
    // is stored, and 0 takes the stored name in capitals. Choice 3 ends at the machine's name
    // here.
    const Case cases[] = {
        {2, "kept", 0, ""},
        {1, "kept", 1, HostName()},
        {0, "station 7", 1, "STATION 7"},
        {3, nullptr, 1, HostName()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        VLSetOptionValue(0, 2, c.choice);
        // A case without a stored name writes an empty one, which also replaces the name left by
        // the case before.
        VLSetOptionString(0, 1, c.stored ? c.stored : "");
        // The marker text makes it visible whether a call with result 0 wrote anything.
        char out[25] = "untouched";
        EXPECT_EQ(GetVLComputerName(out, 0), c.result);
        EXPECT_EQ(std::string(out), c.result ? c.name : "untouched");
    }
}

} // namespace
} // namespace vl::test
