// Personal file names: the personal directory, the base name of vlres and the extension.
#include "common/support/CommonTest.h"

#include "vlcfgmgr.h"
#include "vlcomm32.h"

#include <cstring>
#include <string>

namespace vl::test {
namespace {

// Checks how SetPersonalFileName joins the personal directory, a base name from the resource
// library and an extension, and what it leaves behind when it fails. PersonalDir asks the library
// for the directory, so the expected paths follow the configuration in force. Each failure returns
// null, and a buffer that was given then still holds the directory and its backslash.
class PersonalFileTest : public CommonTest {
protected:
    static std::string PersonalDir()
    {
        char dir[261] = {};
        EXPECT_GT(VLPersonalPathGet(dir, sizeof dir), 0);
        return dir;
    }
};

TEST_F(PersonalFileTest, JoinsPersonalDirectoryBaseNameAndExtension)
{
    char out[261];
    ASSERT_EQ(SetPersonalFileName(out, "log"), out);
    EXPECT_EQ(std::string(out), PersonalDir() + "\\VELMORA.log");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PersonalFileTest, RefusesANameThatWouldNotFitAndKeepsTheDirectory)
{
    char out[261];
    // Backslash, VELMORA, dot and 250 characters make 259, so with the terminator only one of the
    // 261 bytes is left for the directory.
    const std::string longExtension(250, 'x');
    EXPECT_EQ(SetPersonalFileName(out, longExtension.c_str()), nullptr);
    EXPECT_EQ(std::string(out), PersonalDir() + "\\");
    EXPECT_EQ(SetPersonalFileName(nullptr, "log"), nullptr);
}

TEST_F(PersonalFileTest, WithoutResourceLibraryReturnsNullAfterTheResourceBox)
{
    CommonCopy copy(/*withResources=*/false);
    ASSERT_NE(copy.Module(), nullptr);
    // Loading the copy without vlres has already shown a box, which must not be counted below.
    vl::user::ClearMessageBoxRecords();
    auto setName = copy.Proc<LPSTR(WINAPI*)(LPSTR, LPCSTR)>("SetPersonalFileName");
    char out[261];
    EXPECT_EQ(setName(out, "log"), nullptr);
    EXPECT_EQ(std::string(out), PersonalDir() + "\\");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error loading error message");
    EXPECT_EQ(boxes[0].caption, "Error loading caption");
}

} // namespace
} // namespace vl::test
