/*
 * Checks which directories OpenDesktopDirectory accepts as a desktop. The test lays out a private
 * directory, a link to it and a plain file, then makes the directories with wider modes as the
 * table reaches them. A missing directory is accepted and must afterwards exist with mode 0700.
 */
#include "user/desktop/DesktopDirectory.h"

#include "kernel/errors.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(DesktopDirectoryTest, OnlyAPrivateDirectoryOfThisUserIsUsed)
{
    vl::test::TempDir root;
    const fs::path privateDir = root.Path() / "private";
    fs::create_directory(privateDir);
    ::chmod(privateDir.c_str(), 0700);
    std::ofstream(root / "file") << "x";
    fs::create_directory_symlink(privateDir, root.Path() / "link");
    const struct {
        const char* name;
        mode_t mode;  // 0: leave as made
        DWORD expected;
    } kCases[] = {
        {"private", 0, 0},
        {"missing", 0, 0},
        {"group", 0750, ERROR_ACCESS_DENIED},
        {"world", 0755, ERROR_ACCESS_DENIED},
        {"passable", 0701, ERROR_ACCESS_DENIED},
        {"link", 0, ERROR_ACCESS_DENIED},
        {"file", 0, ERROR_ACCESS_DENIED},
    };
    for (const auto& c : kCases) {
        const fs::path path = root.Path() / c.name;
        // chmod sets the exact mode, which create_directory alone would leave to the umask.
        if (c.mode) {
            fs::create_directory(path);
            ::chmod(path.c_str(), c.mode);
        }
        EXPECT_EQ(vl::user::desktop::OpenDesktopDirectory(path.string()), c.expected) << c.name;
    }
    struct stat made;
    ASSERT_EQ(::stat((root / "missing").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0700u) << "a missing desktop is made private";
}

} // namespace
