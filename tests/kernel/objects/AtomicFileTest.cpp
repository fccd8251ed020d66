/*
 * Checks that a file written through these calls appears whole or not at all.
 * ReplaceFileAtomically overwrites what is there, CreateFileAtomically refuses to, and both return
 * 0 or an errno value. Counting the directory's entries shows that no temporary file stays behind,
 * so each test works in its own empty directory.
 */
#include "kernel/AtomicFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

using vl::kernel::ReplaceFileAtomically;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(AtomicFile, ReplacesContentAndKeepsPermissions)
{
    vl::test::TempDir dir;
    const std::string path = dir / "data.ini";
    ASSERT_EQ(ReplaceFileAtomically(path, "old"), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // The length is explicit because the text has a zero byte inside: 3 + 1 + 5 = 9 bytes. The
    // mode set just before must carry over to the new content.
    ASSERT_EQ(ReplaceFileAtomically(path, std::string("new\0bytes", 9)), 0);
    EXPECT_EQ(ReadAll(path), std::string("new\0bytes", 9));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, FailureLeavesNothingBehind)
{
    vl::test::TempDir dir;
    // The parent directories do not exist, and the call must not create them.
    EXPECT_NE(ReplaceFileAtomically(dir / "missing/sub/file", "x"), 0);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0);
}

TEST(AtomicFile, CreateNeverReplacesAndAppearsWhole)
{
    vl::test::TempDir dir;
    const std::string path = dir / "new.bin";
    ASSERT_EQ(vl::kernel::CreateFileAtomically(path, "first", 0600), 0);
    EXPECT_EQ(vl::kernel::CreateFileAtomically(path, "second", 0600), EEXIST);
    EXPECT_EQ(ReadAll(path), "first");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(AtomicFile, FaultBeforePlacingKeepsTheOldContent)
{
    vl::test::TempDir dir;
    const std::string path = dir / "data.bin";
    ASSERT_EQ(ReplaceFileAtomically(path, "old"), 0);
    // The hook makes both calls fail with its return value before the file is put in place. It
    // applies to the whole process, so it has to be cleared again or later writes would fail too.
    vl::kernel::SetAtomicFileFaultHookForTesting([](const std::string&) { return ENOSPC; });
    EXPECT_EQ(ReplaceFileAtomically(path, "new"), ENOSPC);
    EXPECT_EQ(vl::kernel::CreateFileAtomically(dir / "other.bin", "x", 0644), ENOSPC);
    vl::kernel::SetAtomicFileFaultHookForTesting(nullptr);
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}
