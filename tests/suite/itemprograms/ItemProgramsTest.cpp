// The programs that items run: vlres names each, it is in the program directory, and it
// logs the arguments it was started with.
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "kernel/Paths.h"
#include "kernel/kernel.h"
#include "vlmain.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace vl::test {
namespace {

// A file that cannot be opened gives an empty string, so a program that never logged shows up as a
// failed search in the tests.
std::string Read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// LoadStringA gives the length without the NUL, and 0 on failure, so `text` is read only as far as
// it was filled and a missing string or library gives "".
std::string ProgramName(UINT id)
{
    const HMODULE vlres = LoadLibraryA("vlres.dll");
    EXPECT_NE(vlres, nullptr);
    char text[MAX_PATH];
    const int n = vlres ? LoadStringA(vlres, id, text, sizeof text) : 0;
    if (vlres)
        FreeLibrary(vlres);
    return std::string(text, static_cast<size_t>(n > 0 ? n : 0));
}

// Starts `program` of the program directory as the launcher does, with a command line,
// and gives its exit code.
DWORD Start(const std::string& program, const std::string& arguments)
{
    const std::string path = kernel::ToWindowsPath((std::filesystem::path(std::getenv("VL_PROG_DIR")) / program).string());
    // CreateProcessA gets no application name here and takes the program from the first token, so
    // the quotes keep a path with spaces in one piece.
    std::string commandLine = "\"" + path + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessA wants a command line it may write to, hence data() of a non-const string.
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                        nullptr, &startup, &started)) {
        ADD_FAILURE() << commandLine << ": error " << GetLastError();
        return 0xFFFFFFFF;
    }
    // The exit code is final only after the process has ended; asked earlier, it would read as
    // STILL_ACTIVE.
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    CloseHandle(started.hThread);
    return code;
}

TEST(ItemProgramsTest, EveryProgramStringNamesAFileOfTheProgramDirectory)
{
    for (UINT id : {IDS_HOST_PROGRAM, IDS_CALLHOST_PROGRAM, IDS_ONLINE_SERVICE_PROGRAM, IDS_GATEWAY_PROGRAM}) {
        const std::string name = ProgramName(id);
        EXPECT_FALSE(name.empty()) << "string " << id;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(std::getenv("VL_PROG_DIR")) / name))
            << "string " << id << ": " << name;
    }
}

TEST(ItemProgramsTest, EachProgramOfVlresLogsTheArgumentsItWasStartedWith)
{
    TempDir dir;
    const std::string log = dir / "programs.log";
    ScopedEnv named("VL_ITEM_PROGRAM_LOG", log.c_str());
    const std::pair<UINT, const char*> programs[] = {
        {IDS_CALLHOST_PROGRAM, "VLCALL32.EXE"},
        {IDS_ONLINE_SERVICE_PROGRAM, "VLTERM32.EXE"},
        {IDS_GATEWAY_PROGRAM, "VLGATE32.EXE"},
    };
    for (const auto& [id, file] : programs) {
        ASSERT_EQ(ProgramName(id), file) << "string " << id;
        EXPECT_EQ(Start(file, "/F \"C:\\Items\\Office link.vrc\""), 0u) << file;
    }
    const std::string logged = Read(log);
    // `at` carries over from one program to the next, so the entries must stand in the log in the
    // order of the starts.
    size_t at = 0;
    for (const auto& [id, file] : programs) {
        at = logged.find(std::string("start ") + file, at);
        ASSERT_NE(at, std::string::npos) << file << " in\n" << logged;
        // Searching from at + 1 steps over this entry's own "start ". For the last entry `end` is
        // npos, and npos - at is still more than what is left, so substr takes the rest.
        const size_t end = logged.find("start ", at + 1);
        EXPECT_NE(logged.substr(at, end - at).find(" arguments=2\nargument=/F\nargument=C:\\Items\\Office link.vrc\n"),
                  std::string::npos)
            << logged;
    }
}

TEST(ItemProgramsTest, WithoutANamedLogTheRuntimeFolderHoldsItAndControlsAreEscaped)
{
    ScopedEnv unnamed("VL_ITEM_PROGRAM_LOG", "");
    const std::string log = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/item-programs.log";
    // An entry left by an earlier run could satisfy the search below.
    std::filesystem::remove(log);
    // The C++ literal holds a real tab. Inside the quotes it does not split the argument, so one
    // argument arrives, and the log shows the tab as the four characters \x09.
    EXPECT_EQ(Start("VLGATE32.EXE", "\"tab\there\""), 0u);
    EXPECT_NE(Read(log).find("arguments=1\nargument=tab\\x09here\n"), std::string::npos) << Read(log);
}

} // namespace
} // namespace vl::test
