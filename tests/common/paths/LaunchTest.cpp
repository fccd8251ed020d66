// Bringing back the main program when a component ends, and starting programs with
// exactly their arguments.
#include "common/support/CommonTest.h"

#include "Launch.h"
#include "vlcfgmgr.h"
#include "vlcomm32.h"

#include "kernel/Paths.h"
#include "support/ScopedEnv.h"

#include <chrono>
#include <fstream>
#include <thread>

namespace vl::test {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file, size_t atLeast)
{
    std::vector<std::string> lines;
    // At most 500 rounds of 10 ms, about five seconds; then whatever was found is returned and the
    // caller's comparison fails. A file that does not exist yet reads as no lines.
    for (int i = 0; i < 500; ++i) {
        lines.clear();
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        if (lines.size() >= atLeast)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
}

class LaunchTest : public CommonTest {
protected:
    // The order of these members matters: the path is built from the directory, and the
    // environment entry is set from the path.
    TempDir m_logDir;
    std::filesystem::path m_log = m_logDir.Path() / "started.log";
    ScopedEnv m_env{"VL_STANDIN_LOG", m_log.c_str()};
};

TEST_F(LaunchTest, ProgramExitStartsTheMainProgramAsTheOptionsSay)
{
    CommonCopy copy(/*withResources=*/true);
    ASSERT_NE(copy.Module(), nullptr);
    std::filesystem::copy_file(VLCOMM_STANDIN, copy.Dir() / "WINVL32.EXE");
    auto programExit = copy.Proc<int(WINAPI*)(int, int)>("VLProgramExit");

    struct Case {
        int kind;
        int group, id, value;  // the option set first (group -1: none)
        int answer;            // the answer to the question, when asked
        bool starts;
    };
    // In these rows option value 0 starts the program without asking, 1 asks first and 2 starts
    // nothing.
    const Case cases[] = {
        {0, -1, 0, 0, 0, true},
        {1, -1, 0, 0, 0, true},          // option unset: 0
        {2, 10, 1, 2, 0, false},
        {3, 11, 1, 1, IDYES, true},
        {5, 5, 13, 1, IDNO, false},
        {1, 4, 37, 0, 0, true},
        {4, -1, 0, 0, 0, true},          // a kind without an option
    };
    size_t started = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.group >= 0)
            VLRegSetOptionValue(c.group, c.id, c.value);
        vl::user::ClearMessageBoxRecords();
        AnswerBoxesWith(c.answer ? c.answer : IDOK);
        EXPECT_EQ(programExit(c.kind, 0), 0);
        EXPECT_EQ(Boxes().size(), c.answer ? 1u : 0u);
        // The log is not emptied between cases, so the count runs on: two starts after the second
        // row, still two after the third.
        started += c.starts ? 1 : 0;
        EXPECT_EQ(Lines(m_log, started).size(), started);
    }
    // A case without a start is compared at once, before a wrong start could have written its
    // line; the pause gives such a line time to appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Lines(m_log, started).size(), started) << "no start beyond the expected ones";
}

TEST_F(LaunchTest, StartedProgramReceivesExactlyItsArgumentsFromADirectoryWithBlanks)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "with blanks");
    std::filesystem::copy_file(VLCOMM_STANDIN, dir.Path() / "with blanks" / "WINVL32.EXE");
    const std::string program = vl::kernel::ToWindowsPath((dir.Path() / "with blanks" / "WINVL32.EXE").string());
    EXPECT_TRUE(vlcomm::LaunchProgram(program.c_str(), "a \"b c\" d", FALSE, FALSE));
    // The quoted part arrives as one argument without its quotes, and the blank in the program's
    // path adds none.
    EXPECT_EQ(Lines(m_log, 1), (std::vector<std::string>{"a|b c|d"}));
    EXPECT_TRUE(vlcomm::LaunchProgram(program.c_str(), nullptr, FALSE, FALSE));
    EXPECT_EQ(Lines(m_log, 2), (std::vector<std::string>{"a|b c|d", ""}));

    EXPECT_FALSE(vlcomm::LaunchProgram("", nullptr, FALSE, FALSE));
    EXPECT_FALSE(vlcomm::LaunchProgram((program + ".none").c_str(), "x", FALSE, FALSE));
    const auto boxes = Boxes();
    // Only the program that does not exist shows a box; the empty name fails silently.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Could not launch application!");
    EXPECT_EQ(boxes[0].text, "\"" + program + ".none\" x");
}

} // namespace
} // namespace vl::test
