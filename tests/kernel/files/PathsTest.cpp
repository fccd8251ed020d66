/*
 * Tests the translation between Windows paths and host paths in both directions, and the drive
 * types reported for the same mapping. Private drives come from VL_DRIVE_ variables, which the
 * tests change with setenv; the fixture saves and restores the ones they use. ToHostPath returns
 * no value for a bad path and leaves the reason in the last error.
 */
#include "PrivateDrive.h"
#include "kernel/Paths.h"
#include "kernel/kernel.h"

#include <gtest/gtest.h>

using namespace vl::kernel;
using Paths = vl::test::PrivateDrive;

TEST_F(Paths, DriveSeparatorsAndDotsMapBelowTheDriveRoot)
{
    MakeFile("dir/sub/f.txt");
    std::filesystem::current_path(Host("dir"));
    struct Case { const char* windows; const char* host; };
    // The component x does not exist, so x\.. is dropped by its text alone. Extra .. steps stop at
    // the root: from the current C:\dir, three of them and then dir give C:\dir again.
    const Case cases[] = {
        {"C:\\dir\\sub\\f.txt", "dir/sub/f.txt"},
        {"c:/dir/sub/f.txt", "dir/sub/f.txt"},
        {"C:\\dir\\.\\x\\..\\sub\\\\f.txt", "dir/sub/f.txt"},
        {"\\dir\\sub", "dir/sub"},
        {"sub\\f.txt", "dir/sub/f.txt"},
        {"C:sub\\f.txt", "dir/sub/f.txt"},
        {"..\\..\\..\\dir", "dir"},
        {"C:\\dir\\new.txt", "dir/new.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHostPath(c.windows), Host(c.host)) << c.windows;
    EXPECT_EQ(ToHostPath("C:\\"), m_root);
}

TEST_F(Paths, ComponentsMatchExactCaseFirstThenIgnoringCase)
{
    MakeFile("Data/Sub/File.TXT");
    // Two names that differ only in case force a choice; X (0x58) sorts before x (0x78) in byte
    // order.
    MakeFile("Data/x.txt");
    MakeFile("Data/X.txt");
    EXPECT_EQ(ToHostPath("C:\\DATA\\sub\\file.txt"), Host("Data/Sub/File.TXT"));
    EXPECT_EQ(ToHostPath("C:\\data\\x.txt"), Host("Data/x.txt"));
    EXPECT_EQ(ToHostPath("C:\\data\\X.txt"), Host("Data/X.txt"));
    // Neither exact: the first in byte order wins, every time.
    EXPECT_EQ(ToHostPath("C:\\data\\x.TXT"), Host("Data/X.txt"));
    // A last component that does not exist is kept as written.
    EXPECT_EQ(ToHostPath("C:\\data\\SUB\\New.Txt"), Host("Data/Sub/New.Txt"));
}

TEST_F(Paths, BadPathsGiveThePlatformError)
{
    MakeFile("file.txt");
    ::setenv("VL_DRIVE_M", (m_root + "/missing").c_str(), 1);
    struct Case { std::string path; DWORD error; };
    const Case cases[] = {
        {"C:\\nodir\\f.txt", ERROR_PATH_NOT_FOUND},
        {"C:\\file.txt\\f.txt", ERROR_PATH_NOT_FOUND},
        {"Q:\\f.txt", ERROR_PATH_NOT_FOUND},
        {"M:\\f.txt", ERROR_PATH_NOT_FOUND},
        {"", ERROR_PATH_NOT_FOUND},
        {"C:\\a?b", ERROR_INVALID_NAME},
        {"C:\\a|b", ERROR_INVALID_NAME},
        {"\\\\server\\share\\f.txt", ERROR_BAD_PATHNAME},
        {"C:\\" + std::string(300, 'a'), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(ToHostPath(c.path), std::nullopt) << c.path;
        EXPECT_EQ(GetLastError(), c.error) << c.path;
    }
}

TEST_F(Paths, WindowsViewUsesTheLongestMappedRoot)
{
    MakeDir("inner/deep");
    ::setenv("VL_DRIVE_D", Host("inner").c_str(), 1);
    EXPECT_EQ(ToWindowsPath(m_root), "C:\\");
    EXPECT_EQ(ToWindowsPath(Host("a/b.txt")), "C:\\a\\b.txt");
    // The path lies below both C: and D:, but the root of D: is longer, so the result is not
    // C:\inner\deep. The trailing slash is dropped.
    EXPECT_EQ(ToWindowsPath(Host("inner/deep/")), "D:\\deep");
    EXPECT_EQ(ToWindowsPath("deep/x"), "C:\\deep\\x");  // relative to the current directory
    // Outside every private drive the host root is still reachable.
    EXPECT_EQ(ToWindowsPath("/usr/lib"), "Z:\\usr\\lib");
    ::unsetenv("VL_DRIVE_C");
    // Without VL_DRIVE_C the C: drive falls back to the host root.
    EXPECT_EQ(ToWindowsPath("/usr/lib"), "C:\\usr\\lib");
}

TEST_F(Paths, WindowsViewAndHostPathRoundTrip)
{
    MakeFile("Mixed Case/file.dat");
    const std::string windows = ToWindowsPath(Host("Mixed Case/file.dat"));
    EXPECT_EQ(windows, "C:\\Mixed Case\\file.dat");
    EXPECT_EQ(ToHostPath(windows), Host("Mixed Case/file.dat"));
    // Z: stands for the host root, so an absolute host path works after it unchanged, forward
    // slashes included.
    EXPECT_EQ(ToHostPath("Z:" + std::string(Host("Mixed Case"))), Host("Mixed Case"));
}

TEST_F(Paths, DriveTypesFollowTheMapping)
{
    MakeDir("share");
    ::setenv("VL_DRIVE_R", ("remote:" + Host("share")).c_str(), 1);
    ::setenv("VL_DRIVE_M", Host("missing").c_str(), 1);
    struct Case { const char* root; UINT type; };
    // A path below a root has no drive type: C:\share exists but still gives DRIVE_NO_ROOT_DIR, as
    // does M:, whose mapped directory is missing.
    const Case cases[] = {
        {"C:\\", DRIVE_FIXED}, {"c:", DRIVE_FIXED}, {"Z:\\", DRIVE_FIXED},
        {"R:\\", DRIVE_REMOTE}, {"Q:\\", DRIVE_NO_ROOT_DIR}, {"M:\\", DRIVE_NO_ROOT_DIR},
        {"C:\\share", DRIVE_NO_ROOT_DIR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDriveTypeA(c.root), c.type) << c.root;
    EXPECT_EQ(GetDriveTypeA(nullptr), static_cast<UINT>(DRIVE_FIXED));  // the current drive
    // The remote: prefix in the variable sets the reported type and is not part of the host path.
    EXPECT_EQ(ToHostPath("R:\\x.txt"), Host("share/x.txt"));
}
