/*
 * Checks the index that finds an account's file from its login name. Lookup rebuilds the index and
 * then queries it, turning failures into text so that one comparison covers both a file name and
 * an error. SetLogin rewrites an account's record to change its login. The tests alter accounts by
 * writing, renaming, deleting and cloning, and expect the next Lookup to follow.
 */
#include "VlioTestSupport.h"

#include "kernel/errors.h"

#include <cstring>

namespace vl::test {
namespace {

// The login starts at offset 16 and the rest of the record is zero. The copy is not bounded, so
// the tests pass short names.
std::vector<BYTE> CallerWithLogin(const char* login)
{
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE, 0);
    std::strcpy(reinterpret_cast<char*>(record.data() + 16), login);
    return record;
}

class LoginIndex : public VlioTest {
protected:
    // The file name found for `login`, or "<error N>".
    std::string Lookup(DWORD client, const char* login)
    {
        // Building first on each call lets a test change a file and look it up at once.
        if (!Callers_BuildDBIndex(client))
            return "<index failed>";
        char buffer[VLIO_LOGIN_FILE_NAME_SIZE] = {};
        // Goes in as the buffer's capacity; when the buffer is too small, the call puts the needed
        // size here.
        DWORD size = sizeof buffer;
        if (!Callers_GetDBNameFromLogin(client, login, buffer, &size))
            return "<error " + std::to_string(Callers_GetLastError(client)) + ">";
        return std::string(vl::kernel::LastComponent(buffer));
    }

    // Replaces the whole record, not just the login, so other fields become zero. A failed
    // ASSERT_NE leaves this helper but not the test that called it.
    void SetLogin(DWORD client, const std::string& name, const char* login)
    {
        const int handle = Callers_OpenFile(client, name.c_str(), kEdit, nullptr);
        ASSERT_NE(handle, -1);
        EXPECT_TRUE(Callers_WriteFile(client, handle, 0, nullptr, CallerWithLogin(login).data()));
        Callers_CloseFile(client, handle);
    }
};

// These must have the same form as the text Lookup builds for an error.
const std::string kNotFound = "<error " + std::to_string(ERROR_FILE_NOT_FOUND) + ">";
const std::string kAmbiguous = "<error " + std::to_string(VLIO_ERROR_LOGIN_AMBIGUOUS) + ">";

TEST_F(LoginIndex, FindsTheAccountByLoginIgnoringCase)
{
    const DWORD client = Connect();
    const std::string alice = MakeItem(client, "Alice", CallerWithLogin("alice"));
    const std::string bob = MakeItem(client, "Bob", CallerWithLogin("Bob"));
    // An account without a login must not become the answer to an empty login, which is refused
    // below.
    MakeItem(client, "Nobody", CallerWithLogin(""));
    EXPECT_EQ(Lookup(client, "alice"), alice);
    EXPECT_EQ(Lookup(client, "ALICE"), alice);
    EXPECT_EQ(Lookup(client, "bob"), bob);
    EXPECT_EQ(Lookup(client, "carol"), kNotFound);
    EXPECT_FALSE(Callers_GetDBNameFromLogin(client, "", nullptr, nullptr));

    char small[8];
    DWORD size = sizeof small;
    // Calls the function directly, with the index already built by the lookups above.
    EXPECT_FALSE(Callers_GetDBNameFromLogin(client, "alice", small, &size));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The needed size counts the directory, a backslash, the file name and the terminator. For
    // "Alice.vcl" that is the directory length plus 1 + 9 + 1.
    EXPECT_EQ(size, m_windowsDir.size() + 1 + alice.size() + 1);
}

// After each change both sides matter: the old login must stop matching and the new one must lead
// to the current file name.
TEST_F(LoginIndex, FollowsChangedRenamedAndDeletedAccounts)
{
    const DWORD client = Connect();
    const std::string alice = MakeItem(client, "Alice", CallerWithLogin("alice"));
    const std::string bob = MakeItem(client, "Bob", CallerWithLogin("bob"));
    ASSERT_EQ(Lookup(client, "alice"), alice);

    SetLogin(client, alice, "carol");
    EXPECT_EQ(Lookup(client, "alice"), kNotFound);
    EXPECT_EQ(Lookup(client, "carol"), alice);

    tagRECINFO out{};
    ASSERT_TRUE(Callers_RenameFile(client, alice.c_str(), "Caroline", 0, nullptr, &out));
    EXPECT_EQ(Lookup(client, "carol"), "Caroline.vcl");

    ASSERT_TRUE(Callers_DeleteFile(client, bob.c_str(), 0, nullptr));
    EXPECT_EQ(Lookup(client, "bob"), kNotFound);
}

// When two accounts share a login, neither is returned, since picking one could open the wrong
// account.
TEST_F(LoginIndex, SharedLoginFindsNoAccount)
{
    const DWORD client = Connect();
    const std::string first = MakeItem(client, "First", CallerWithLogin("guest"));
    const std::string second = MakeItem(client, "Second", CallerWithLogin("other"));
    ASSERT_EQ(Lookup(client, "guest"), first);
    // Differs from the first account's login in case alone, which is enough to make it ambiguous.
    SetLogin(client, second, "GUEST");
    EXPECT_EQ(Lookup(client, "guest"), kAmbiguous);

    tagRECINFO out{};
    // The clone copies the login "GUEST" that the second account has at this moment. Changing the
    // second account back afterwards leaves the clone and the first account in conflict, while
    // "other" is unique again.
    ASSERT_TRUE(Callers_CloneFile(client, second.c_str(), 0, nullptr, &out));
    SetLogin(client, second, "other");
    EXPECT_EQ(Lookup(client, "other"), second);
    EXPECT_EQ(Lookup(client, "guest"), kAmbiguous);  // the clone shares the first's log-in
}

} // namespace
} // namespace vl::test
