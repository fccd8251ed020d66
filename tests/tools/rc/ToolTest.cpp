// The vlrc executable as the build runs it: outputs on success, a message and a
// failing exit status on a fault.
#include "ScriptFixture.h"
#include "support/Argv.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <sstream>

namespace vl::test {
namespace {

// Runs the built executable as a process of its own, in the folder the fixture writes to, so exit
// status, messages and files are seen as a build would see them.
class ToolTest : public ScriptFixture {
protected:
    // Runs vlrc with `args`; its standard error goes to stderr.txt.
    int Run(std::vector<std::string> args)
    {
        // The program's path is both argv[0] and the file to start; posix_spawn does not search
        // PATH.
        args.insert(args.begin(), VLRC_PATH);
        std::vector<char*> argv = vl::test::ArgvOf(args);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 2 is the child's standard error. O_TRUNC clears the messages of an earlier
        // run in the same test.
        posix_spawn_file_actions_addopen(&actions, 2, PathOf("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A failed start gives -1, which cannot be mistaken for an exit status, as those are 0 to
        // 255. An end by a signal gives the same below.
        if (spawned != 0)
            return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A file that cannot be opened reads as "".
    std::string Read(const std::string& name) const
    {
        std::ifstream in(PathOf(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ToolTest, WritesTheBlobSourceAndADepfileListingHeadersAndImages)
{
    // The space in the name is there to test the escaping in the depfile.
    Write("inc/my ids.h", "#define IDB_LOGO 5\n");
    WriteBytes("logo.bmp", TinyBitmapFile());
    Write("main.rc", "#include \"my ids.h\"\nIDB_LOGO BITMAP \"logo.bmp\"\n");
    ASSERT_EQ(Run({"-I", PathOf("inc"), "-o", PathOf("out.cpp"), "--depfile", PathOf("out.d"), PathOf("main.rc")}), 0)
        << Read("stderr.txt");
    const std::string source = Read("out.cpp");
    EXPECT_NE(source.find("vl_module_resources[]"), std::string::npos);
    EXPECT_NE(source.find("vl_module_resources_size = "), std::string::npos);
    const std::string depfile = Read("out.d");
    // Searching backwards from position 0 can match only at the start, so the output must be the
    // rule's target.
    EXPECT_EQ(depfile.rfind(PathOf("out.cpp") + ":", 0), 0u) << depfile;
    std::string escaped = PathOf("inc/my ids.h");
    // Make needs a backslash before a space in a path. Only the first space is replaced, so the
    // folder's own path must have none.
    escaped.replace(escaped.find(' '), 1, "\\ ");
    EXPECT_NE(depfile.find(escaped), std::string::npos) << depfile;
    EXPECT_NE(depfile.find(PathOf("logo.bmp")), std::string::npos) << depfile;
}

TEST_F(ToolTest, FaultFailsWithTheMessageAndWritesNothing)
{
    Write("main.rc", "STRINGTABLE BEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n");
    EXPECT_EQ(Run({"-o", PathOf("out.cpp"), PathOf("main.rc")}), 1);
    // The whole of standard error is compared, so nothing else may be printed.
    EXPECT_EQ(Read("stderr.txt"), PathOf("main.rc") + ":3: error: duplicate string id 1\n");
    EXPECT_FALSE(std::filesystem::exists(PathOf("out.cpp")));
    // A wrong command line gives 2, apart from the 1 of a faulty script.
    EXPECT_EQ(Run({PathOf("main.rc")}), 2);  // no output named
}

} // namespace
} // namespace vl::test
