/*
 * Exercises password fields of fixed size that hold either plain text or a salted scrypt hash in
 * the same bytes. HashPasswordField converts a field in place, IsPasswordHash tells the two forms
 * apart, and PasswordMatches accepts both. The work factor comes from an environment variable when
 * a hash is made and from the stored text when it is checked. The fixture sets a low factor, while
 * the last test runs outside it to see the default.
 */
#include "secret/secret.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

using vl::secret::HashPasswordField;
using vl::secret::IsPasswordHash;
using vl::secret::PasswordMatches;

// Room for 128 characters and the terminator.
constexpr size_t kField = 129;

// The array starts zeroed and at most 128 characters are copied, so the text is terminated and the
// rest of the field is zero even for the longest input.
struct Field {
    char bytes[kField] = {};
    explicit Field(const char* text) { std::strncpy(bytes, text, kField - 1); }
};

class PasswordHash : public testing::Test {
protected:
    // The value is the base-two logarithm of scrypt's N: 10 means 1024, against 32768 for the
    // default of 15, which keeps the many hashes here quick.
    void SetUp() override { ::setenv("VL_SECRET_SCRYPT_LOG2N", "10", 1); }
};

TEST_F(PasswordHash, HashedFieldMatchesExactlyOrIgnoringCase)
{
    Field field("Secret\xe9");  // e-acute folds to E-acute in the ANSI code page
    ASSERT_TRUE(HashPasswordField(field.bytes, kField));
    EXPECT_TRUE(IsPasswordHash(field.bytes, kField));
    EXPECT_EQ(field.bytes[0], vl::secret::kSecretMarker);
    EXPECT_EQ(std::string(field.bytes).find("Secret"), std::string::npos);

    struct Case { const char* typed; bool caseSensitive; bool matches; };
    // One stored hash has to serve both modes, although the typed case cannot be read back from
    // it. The longer and shorter entries show that a matching beginning is not enough, and null
    // counts as a wrong password.
    const Case kCases[] = {
        {"Secret\xe9", true, true},   {"Secret\xe9", false, true}, {"SECRET\xc9", false, true},
        {"secret\xe9", true, false},  {"Secret", false, false},    {"Secret\xe9x", false, false},
        {"", false, false},           {nullptr, true, false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PasswordMatches(field.bytes, kField, c.typed, c.caseSensitive), c.matches)
            << (c.typed ? c.typed : "(null)") << " caseSensitive=" << c.caseSensitive;
}

// A field that was never hashed is compared directly, with the same choice about case. An empty
// field is matched by an empty or null entry, but not by other text.
TEST_F(PasswordHash, PlainFieldComparesAsText)
{
    Field field("Open");
    EXPECT_TRUE(PasswordMatches(field.bytes, kField, "Open", true));
    EXPECT_TRUE(PasswordMatches(field.bytes, kField, "oPEN", false));
    EXPECT_FALSE(PasswordMatches(field.bytes, kField, "oPEN", true));
    EXPECT_FALSE(PasswordMatches(field.bytes, kField, "", false));

    Field empty("");
    EXPECT_TRUE(PasswordMatches(empty.bytes, kField, "", true));
    EXPECT_TRUE(PasswordMatches(empty.bytes, kField, nullptr, false));
    EXPECT_FALSE(PasswordMatches(empty.bytes, kField, "x", false));
}

TEST_F(PasswordHash, HashIsNeverHashedAgainAndEmptyStaysEmpty)
{
    Field field("pw");
    ASSERT_TRUE(HashPasswordField(field.bytes, kField));
    Field before = field;
    // The second call reports success yet leaves the bytes alone; hashing the hash would lock out
    // the real password.
    ASSERT_TRUE(HashPasswordField(field.bytes, kField));
    EXPECT_EQ(std::memcmp(before.bytes, field.bytes, kField), 0);
    EXPECT_TRUE(PasswordMatches(field.bytes, kField, "pw", true));

    Field empty("");
    ASSERT_TRUE(HashPasswordField(empty.bytes, kField));
    EXPECT_EQ(empty.bytes[0], '\0');
}

TEST_F(PasswordHash, LongPasswordLeavesNoTailBehindTheHash)
{
    // 128 characters fill the field up to its terminator, so whatever the hash does not overwrite
    // would be readable password text.
    Field field(std::string(128, 'z').c_str());
    ASSERT_TRUE(HashPasswordField(field.bytes, kField));
    const size_t length = std::strlen(field.bytes);
    EXPECT_LE(length, kField - 1);
    for (size_t i = length; i < kField; ++i)
        EXPECT_EQ(field.bytes[i], '\0') << i;
    EXPECT_TRUE(PasswordMatches(field.bytes, kField, std::string(128, 'Z').c_str(), false));
}

TEST_F(PasswordHash, FieldsThatCannotHoldAHashAreRefusedUnchanged)
{
    // 25 bytes are too few for a hash, so the call must fail before it touches the text.
    char small[25] = "short";
    EXPECT_FALSE(HashPasswordField(small, sizeof small));
    EXPECT_STREQ(small, "short");

    // Eight letters with no null among them: the field has no end within its size, so neither its
    // own letters nor an empty entry may match.
    char unterminated[8];
    std::memset(unterminated, 'a', sizeof unterminated);
    EXPECT_FALSE(HashPasswordField(unterminated, sizeof unterminated));
    EXPECT_FALSE(PasswordMatches(unterminated, sizeof unterminated, "aaaaaaaa", true));
    EXPECT_FALSE(PasswordMatches(unterminated, sizeof unterminated, "", true));
}

TEST_F(PasswordHash, DamagedHashTextMatchesNothing)
{
    Field field("pw");
    ASSERT_TRUE(HashPasswordField(field.bytes, kField));
    // The cost edit below searches for "$10$", which is present because the fixture set the factor
    // to 10.
    const std::string text = field.bytes;
    const std::string damaged[] = {
        text.substr(0, text.size() - 1),                      // cut short
        std::string(text).replace(text.find("$10$"), 4, "$40$"),  // cost out of bounds
        std::string(text).replace(text.size() - 3, 1, "!"),  // not base64
    };
    for (const std::string& bad : damaged) {
        Field f(bad.c_str());
        EXPECT_FALSE(IsPasswordHash(f.bytes, kField)) << bad;
        EXPECT_FALSE(PasswordMatches(f.bytes, kField, "pw", true)) << bad;
    }
}

// A plain TEST, because the fixture would set the low factor that this test needs absent. It has
// its own suite name since googletest does not let TEST and TEST_F share one.
TEST(PasswordHashCost, DefaultCostIsHighAndTheStoredCostIsUsed)
{
    ::unsetenv("VL_SECRET_SCRYPT_LOG2N");
    Field strong("pw");
    ASSERT_TRUE(HashPasswordField(strong.bytes, kField));
    // The printed text starts one byte in, past the marker.
    EXPECT_NE(std::string(strong.bytes).find("s1$15$8$1$"), std::string::npos) << strong.bytes + 1;

    // A hash made at another cost still verifies: the cost travels with the hash.
    ::setenv("VL_SECRET_SCRYPT_LOG2N", "11", 1);
    EXPECT_TRUE(PasswordMatches(strong.bytes, kField, "PW", false));
}

} // namespace
