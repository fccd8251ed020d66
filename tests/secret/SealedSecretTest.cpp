/*
 * Tests secrets sealed with a key that is kept in a file under the user's configuration directory.
 * EncryptSecret makes that file when it is first needed and returns an empty vector on failure;
 * DecryptSecret returns an optional that is empty when the seal or the key is not acceptable. Each
 * test points XDG_CONFIG_HOME at a temporary directory, so it begins without a key and can
 * replace, damage or re-permission the file by hand.
 */
#include "secret/secret.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using vl::secret::DecryptSecret;
using vl::secret::EncryptSecret;

class SealedSecret : public testing::Test {
protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1); }

    std::string KeyPath() const { return m_config / "velmora/secret.key"; }

    vl::test::TempDir m_config;
};

TEST_F(SealedSecret, RoundTripHidesTheTextAndUsesAFreshNonce)
{
    const std::string plain = "remote-pass";
    const std::vector<unsigned char> a = EncryptSecret(plain);
    const std::vector<unsigned char> b = EncryptSecret(plain);
    ASSERT_FALSE(a.empty());
    // The text and the key are the same both times, so only a fresh nonce can make the seals
    // differ.
    EXPECT_NE(a, b);
    EXPECT_EQ(std::string(a.begin(), a.end()).find(plain), std::string::npos);
    EXPECT_EQ(DecryptSecret(a), plain);
    EXPECT_EQ(DecryptSecret(b), plain);
    // An empty text is a valid secret: the result is a present, empty string, not the missing
    // value that marks failure.
    EXPECT_EQ(DecryptSecret(EncryptSecret("")), "");
}

TEST_F(SealedSecret, KeyFileIsMadeOnFirstUseAndPrivate)
{
    ASSERT_FALSE(std::filesystem::exists(KeyPath()));
    ASSERT_FALSE(EncryptSecret("x").empty());
    struct stat st {};
    ASSERT_EQ(::stat(KeyPath().c_str(), &st), 0);
    // The mask 07777 takes in the set-id and sticky bits too, so the mode must be 0600 exactly.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
}

TEST_F(SealedSecret, DamagedOrForeignSealsGiveNothing)
{
    const std::vector<unsigned char> sealed = EncryptSecret("text");
    // One bit is flipped in each byte in turn, so no part of the seal, wherever the nonce or the
    // check value lies, can change unnoticed.
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::vector<unsigned char> bad = sealed;
        bad[i] ^= 0x40;
        EXPECT_FALSE(DecryptSecret(bad)) << "byte " << i;
    }
    EXPECT_FALSE(DecryptSecret({}));
    EXPECT_FALSE(DecryptSecret(std::vector<unsigned char>(sealed.begin(), sealed.end() - 1)));

    // Another user's key: this user's file holds different bytes.
    std::filesystem::remove(KeyPath());
    EXPECT_FALSE(DecryptSecret(sealed));
}

TEST_F(SealedSecret, KeyFileOpenToOthersIsRefused)
{
    // Sealing first creates the key file that the loop then re-permissions.
    const std::vector<unsigned char> sealed = EncryptSecret("text");
    // Read-only for the owner is enough. 0700 is refused although it gives nothing to others, so
    // the rule is stricter than looking at the group and other bits.
    const struct { mode_t mode; bool usable; } kCases[] = {
        {0600, true}, {0400, true}, {0640, false}, {0644, false}, {0606, false}, {0700, false},
    };
    for (const auto& c : kCases) {
        ASSERT_EQ(::chmod(KeyPath().c_str(), c.mode), 0);
        EXPECT_EQ(!EncryptSecret("y").empty(), c.usable) << std::oct << c.mode;
        EXPECT_EQ(DecryptSecret(sealed).has_value(), c.usable) << std::oct << c.mode;
    }
}

TEST_F(SealedSecret, KeyThatIsALinkOrOfWrongSizeIsRefused)
{
    // No seal has been made yet in this test, so the directory has to be created by hand.
    std::filesystem::create_directories(m_config / "velmora");
    // The target has the right size and will get mode 0600, which leaves the link itself as the
    // only ground for refusal.
    std::ofstream(m_config / "other.key") << std::string(32, 'k');
    ::chmod((m_config / "other.key").c_str(), 0600);
    std::filesystem::create_symlink(m_config / "other.key", KeyPath());
    EXPECT_TRUE(EncryptSecret("x").empty());

    // Removing a symbolic link takes away the link and not its target, which frees the name for a
    // regular file.
    std::filesystem::remove(KeyPath());
    std::ofstream(KeyPath()) << "short";
    ::chmod(KeyPath().c_str(), 0600);
    EXPECT_TRUE(EncryptSecret("x").empty());
}

// Starts eight processes that all find no key and seal at once. The parent then opens each seal
// with the key left on disk, which works only if every child sealed with that same key.
TEST_F(SealedSecret, ProcessesRacingForTheFirstKeyAgreeOnOne)
{
    constexpr int kProcesses = 8;
    int pipes[kProcesses][2];
    pid_t pids[kProcesses];
    for (int i = 0; i < kProcesses; ++i) {
        ASSERT_EQ(::pipe(pipes[i]), 0);
        pids[i] = ::fork();
        ASSERT_GE(pids[i], 0);
        // The child leaves through _exit, so it skips the static destructors and buffered output
        // it inherited from the parent.
        if (pids[i] == 0) {
            const std::vector<unsigned char> sealed = EncryptSecret("shared");
            const ssize_t n = ::write(pipes[i][1], sealed.data(), sealed.size());
            ::_exit(n == static_cast<ssize_t>(sealed.size()) ? 0 : 1);
        }
        ::close(pipes[i][1]);
    }
    for (int i = 0; i < kProcesses; ++i) {
        int status = 0;
        // Waiting before reading does not block, because so short a seal fits in the pipe's buffer
        // and the child can finish unread.
        ASSERT_EQ(::waitpid(pids[i], &status, 0), pids[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::vector<unsigned char> sealed(256);
        const ssize_t n = ::read(pipes[i][0], sealed.data(), sealed.size());
        ::close(pipes[i][0]);
        ASSERT_GT(n, 0);
        sealed.resize(static_cast<size_t>(n));
        EXPECT_EQ(DecryptSecret(sealed), "shared") << "process " << i;
    }
    // Only the key file is left: no temporary key lies around.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_config / "velmora")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

} // namespace
