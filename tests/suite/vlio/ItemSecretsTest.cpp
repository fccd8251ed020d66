/*
 * Checks how passwords inside item records are kept on disk and what a reader gets back. Passwords
 * that must be sent on are sealed and return as plain text, while passwords that are only checked
 * are stored as hashes and return as the hash. The tests place text at fixed offsets in a raw
 * record, save it through MakeItem or a write call, search the file's bytes for the plain text,
 * then read the record again through the API.
 */
#include "VlioTestSupport.h"

#include "secret/secret.h"

#include <cstring>

#include "kernel/errors.h"

namespace vl::test {
namespace {

// The password field starts at this offset and is 129 bytes long, terminator included, so it
// covers bytes 145 to 273.
constexpr size_t kCallerPassword = 145;
constexpr size_t kRemotePassword = 1518;
constexpr size_t kDevice = 964;  // the remote-control record's connection device
// Comes to 964 + 260 + 86 = 1310. The field lies inside the device part of the record, so its
// meaning depends on the device type stored there.
constexpr size_t kNasiPassword = kDevice + 260 + 86;

// Copies the terminator as well and checks no bounds, so the offset plus the text length plus one
// must fit in the record.
void PutText(std::vector<BYTE>& record, size_t offset, const char* text)
{
    std::strcpy(reinterpret_cast<char*>(record.data() + offset), text);
}

// Reads up to the first zero byte, so the record needs one at or after the offset.
std::string TextAt(const std::vector<BYTE>& record, size_t offset)
{
    return reinterpret_cast<const char*>(record.data() + offset);
}

using ItemSecrets = VlioTest;

// Reads the kind record of `name` as a page would get it.
std::vector<BYTE> ReadRecord(const Family& family, DWORD client, const std::string& name)
{
    const int handle = family.OpenFile(client, name.c_str(), kRead, nullptr);
    EXPECT_NE(handle, -1) << name;
    std::vector<BYTE> record(family.recordSize);
    EXPECT_TRUE(family.ReadFile(client, handle, 0, nullptr, record.data()));
    family.CloseFile(client, handle);
    return record;
}

// Saves two secrets and one ordinary field, and expects the file to hide just the secrets while a
// read returns the record byte for byte.
TEST_F(ItemSecrets, SecretsToSendOnAreSealedInTheFileAndIntactAfterARead)
{
    const Family& callHost = CallHostFamily();
    const DWORD client = Connect(callHost);
    std::vector<BYTE> record(VLIO_CALLHOST_RECORD_SIZE, 0);
    PutText(record, kRemotePassword, "remote-login-pw");
    // The device type at offset 995 decides whether the bytes at kNasiPassword are a password.
    record[kDevice + 31] = 4;  // NASI
    PutText(record, kNasiPassword, "nasi-pw-123");
    PutText(record, kDevice + 260 + 37, "nasi-user");
    const std::string name = MakeItem(client, "Remote", record, callHost);

    const std::string bytes = ReadBytes(Host(name));
    EXPECT_EQ(bytes.find("remote-login-pw"), std::string::npos);
    EXPECT_EQ(bytes.find("nasi-pw-123"), std::string::npos);
    EXPECT_NE(bytes.find("nasi-user"), std::string::npos);  // not a secret
    EXPECT_EQ(ReadRecord(callHost, client, name), record);

    // Another device type has no NASI password: its bytes are kept as they are.
    std::vector<BYTE> tapi(VLIO_CALLHOST_RECORD_SIZE, 0);
    // With type 14 the same offset holds ordinary data. Sealing it would alter bytes that are not
    // a password, so the text must be found in the file.
    tapi[kDevice + 31] = 14;
    PutText(tapi, kNasiPassword, "tapi-bytes");
    const std::string tapiName = MakeItem(client, "Tapi", tapi, callHost);
    EXPECT_NE(ReadBytes(Host(tapiName)).find("tapi-bytes"), std::string::npos);
    EXPECT_EQ(ReadRecord(callHost, client, tapiName), tapi);
}

// Losing the key must cost just the sealed field: the read succeeds, the password comes back empty
// and the login name beside it is intact.
TEST_F(ItemSecrets, UndecryptableSecretReadsEmptyAndTheItemStillOpens)
{
    const Family& callHost = CallHostFamily();
    const DWORD client = Connect(callHost);
    std::vector<BYTE> record(VLIO_CALLHOST_RECORD_SIZE, 0);
    PutText(record, kRemotePassword, "remote-login-pw");
    PutText(record, 1389, "login-name");
    const std::string name = MakeItem(client, "Remote", record, callHost);

    // Another user's item: this user's key is not the one it was sealed with.
    ASSERT_TRUE(std::filesystem::remove(std::string(std::getenv("XDG_CONFIG_HOME")) + "/velmora/secret.key"));
    const std::vector<BYTE> read = ReadRecord(callHost, client, name);
    EXPECT_EQ(TextAt(read, kRemotePassword), "");
    EXPECT_EQ(TextAt(read, 1389), "login-name");
}

// Saving a record that was just read must not hash the hash, or the password would stop matching
// after the first unrelated edit.
TEST_F(ItemSecrets, CheckedPasswordsAreStoredAsHashesAndNeverHashedTwice)
{
    const DWORD client = Connect();
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE, 0);
    PutText(record, kCallerPassword, "Caller-Pw");
    const std::string name = MakeItem(client, "Account", record);
    EXPECT_EQ(ReadBytes(Host(name)).find("Caller-Pw"), std::string::npos);

    // A page reads the record, stores the field back unchanged and saves.
    const int handle = Callers_OpenFile(client, name.c_str(), kEdit, nullptr);
    std::vector<BYTE> page(VLIO_CALLER_RECORD_SIZE);
    ASSERT_TRUE(Callers_ReadFile(client, handle, 0, nullptr, page.data()));
    // Kept for comparison with the field after the second save.
    const std::string hash = TextAt(page, kCallerPassword);
    // The first character sets a stored hash apart from typed text.
    EXPECT_EQ(hash[0], vl::secret::kSecretMarker);
    const char* field = reinterpret_cast<const char*>(page.data() + kCallerPassword);
    EXPECT_TRUE(vl::secret::PasswordMatches(field, 129, "Caller-Pw", true));
    // The last argument chooses whether case counts. One stored hash has to serve both modes:
    // "CALLER-PW" matches when case is ignored and fails when it counts.
    EXPECT_TRUE(vl::secret::PasswordMatches(field, 129, "CALLER-PW", false));
    EXPECT_FALSE(vl::secret::PasswordMatches(field, 129, "CALLER-PW", true));
    ASSERT_TRUE(Callers_WriteFile(client, handle, 0, nullptr, page.data()));

    // The item password of the security record likewise.
    BYTE security[VLIO_SECURITY_RECORD_SIZE] = {};
    std::strcpy(reinterpret_cast<char*>(security), "item-pw");
    ASSERT_TRUE(Callers_SetSecInfo(client, handle, 0, nullptr, security));
    BYTE readSecurity[VLIO_SECURITY_RECORD_SIZE] = {};
    ASSERT_TRUE(Callers_GetSecInfo(client, handle, 2, nullptr, readSecurity));
    // Stores the security record back just as it was read, so its password field now holds a hash
    // instead of typed text.
    ASSERT_TRUE(Callers_SetSecInfo(client, handle, 0, nullptr, readSecurity));
    Callers_CloseFile(client, handle);

    // An equal hash after the write-back proves that the field was stored as it was.
    EXPECT_EQ(TextAt(ReadRecord(CallersFamily(), client, name), kCallerPassword), hash);
    const std::string bytes = ReadBytes(Host(name));
    EXPECT_EQ(bytes.find("item-pw"), std::string::npos);
    // The hash from the first read must still be in the file after the second save. The match
    // below then shows that it belongs to "item-pw".
    EXPECT_NE(bytes.find(reinterpret_cast<const char*>(readSecurity)), std::string::npos);
    EXPECT_TRUE(vl::secret::PasswordMatches(reinterpret_cast<const char*>(readSecurity), 129, "item-pw", true));
}

// A field with no zero byte has no defined end, so the write must fail before it changes the file.
TEST_F(ItemSecrets, PasswordFieldWithoutTerminatorIsRefused)
{
    const DWORD client = Connect();
    const std::string name = MakeItem(client, "Account");
    const std::string before = ReadBytes(Host(name));
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE, 0);
    // Fills all 129 bytes of the field, leaving no room for a terminator; 128 characters would be
    // the longest text that fits.
    std::memset(record.data() + kCallerPassword, 'p', 129);
    const int handle = Callers_OpenFile(client, name.c_str(), kEdit, nullptr);
    EXPECT_FALSE(Callers_WriteFile(client, handle, 0, nullptr, record.data()));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_INVALID_DATA));
    Callers_CloseFile(client, handle);
    EXPECT_EQ(ReadBytes(Host(name)), before);
}

} // namespace
} // namespace vl::test
