/*
 * Checks how items are stored as files: the layout on disk, which files are refused and with what
 * error, and that a failed or late save does no harm. Much of it goes through the caller functions
 * directly, while the tests over several kinds use a Family, which bundles the same operations
 * with the kind's extension and record size. Items are made and changed through the library, and
 * the bytes are then read or planted directly in the directory to see what is really there. Errors
 * are kept per client, so the client that made the failing call is the one asked.
 */
#include "VlioTestSupport.h"

#include "kernel/AtomicFile.h"
#include "kernel/LittleEndian.h"
#include "kernel/errors.h"

#include <cstring>

namespace vl::test {
namespace {

// Bytes that are never a NASI device type (4) and leave the password fields empty, so
// the record comes back byte for byte.
std::vector<BYTE> Pattern(const Family& family)
{
    std::vector<BYTE> record(family.recordSize);
    // The values run from 10 to 209 and start again: index 199 gives 209 and index 200 gives 10.
    // Neither 0 nor 4 occurs, and a record that is shifted or cut shows up in the comparison.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<BYTE>(10 + i % 200);
    // Clears bytes 145 to 273 of the caller record.
    if (family.recordSize == VLIO_CALLER_RECORD_SIZE)
        std::memset(record.data() + 145, 0, 129);
    // Here the same 129 bytes lie at 1518 to 1646.
    if (family.recordSize == VLIO_CALLHOST_RECORD_SIZE)
        std::memset(record.data() + 1518, 0, 129);
    return record;
}

using ItemFile = VlioTest;

TEST_F(ItemFile, EveryKindStoresItsRecordsByteForByte)
{
    for (const Family& family : AllFamilies()) {
        SCOPED_TRACE(family.name);
        const DWORD client = Connect(family);
        const int handle = family.CreateFile(client, nullptr, kEdit, nullptr);
        ASSERT_NE(handle, -1);
        tagRECINFO info{};
        ASSERT_TRUE(family.GetRecInfo(client, handle, &info));
        const std::string path = info.szFileName;
        // rfind with position 0 can match only at the start, so this tests for the directory as a
        // prefix.
        EXPECT_EQ(path.rfind(m_windowsDir + "\\", 0), 0u) << path;
        EXPECT_TRUE(path.ends_with(family.extension)) << path;
        EXPECT_STRNE(info.szDisplayName, "");

        const std::vector<BYTE> record = Pattern(family);
        BYTE security[VLIO_SECURITY_RECORD_SIZE] = {};
        // Two bytes that are not zero, so a security record that was dropped or never read would
        // not compare equal.
        security[132] = 0x05;
        security[140] = 0x77;
        ASSERT_TRUE(family.WriteFile(client, handle, 0, nullptr, record.data()));
        ASSERT_TRUE(family.SetSecInfo(client, handle, 0, nullptr, security));
        // Closed before the item is opened again, so what is read back comes from the file and not
        // from the state of the handle that wrote it.
        ASSERT_TRUE(family.CloseFile(client, handle));

        const int again = family.OpenFile(client, path.c_str(), kRead, nullptr);
        ASSERT_NE(again, -1);
        std::vector<BYTE> read(family.recordSize);
        BYTE readSecurity[VLIO_SECURITY_RECORD_SIZE] = {};
        ASSERT_TRUE(family.ReadFile(client, again, 0, nullptr, read.data()));
        ASSERT_TRUE(family.GetSecInfo(client, again, 2, nullptr, readSecurity));
        EXPECT_EQ(read, record);
        EXPECT_EQ(std::memcmp(readSecurity, security, sizeof security), 0);
        family.CloseFile(client, again);

        // The file holds the header and then the kind record as it is.
        const std::string bytes = ReadBytes(Host(std::string(vl::kernel::LastComponent(path))));
        // The fixed header is 32 bytes; the fields below are read from it without further checks.
        ASSERT_GE(bytes.size(), 32u);
        EXPECT_EQ(bytes.substr(0, 8), "VLITEM\r\n");
        EXPECT_EQ(GetWord(bytes.data(), 8), 1);
        EXPECT_EQ(GetDword(bytes.data(), 16), VLIO_SECURITY_RECORD_SIZE);
        EXPECT_EQ(GetDword(bytes.data(), 20), family.recordSize);
        // The record's place has to be computed: after the header comes a part whose length is the
        // word at offset 12, then the security record. With a length of 10 the record would start
        // at 42 + VLIO_SECURITY_RECORD_SIZE.
        const size_t recordAt = 32 + GetWord(bytes.data(), 12) + VLIO_SECURITY_RECORD_SIZE;
        EXPECT_EQ(bytes.compare(recordAt, record.size(), reinterpret_cast<const char*>(record.data()), record.size()),
                  0);
    }
}

TEST_F(ItemFile, RefusedFilesAreNeverHalfReadAndEnumerationGoesPastThem)
{
    const DWORD client = Connect();
    const std::string good = MakeItem(client, "Good");
    const std::string bytes = ReadBytes(Host(good));
    const DWORD gateway = Connect(AllFamilies()[3]);
    // A whole item of another kind, stored below under the caller extension: the kind must be told
    // from the content and not from the name.
    const std::string otherKind = ReadBytes(Host(MakeItem(gateway, "Gate", {}, AllFamilies()[3])));

    std::string unknownVersion = bytes;
    // Byte 8 is the low byte of the little-endian version word, so this turns version 1 into 2.
    unknownVersion[8] = 2;
    std::string damaged = bytes;
    // One flipped bit leaves the length and the header as they were, so only a check over the
    // content can notice it.
    damaged[bytes.size() - 10] ^= 1;
    // The first bytes decide between foreign and damaged. An empty file is foreign, while the
    // first 20 bytes of a real item are recognised as an item whose 32-byte header is cut short.
    // One byte too few or too many is damage as well.
    const struct { const char* name; std::string content; DWORD error; } kCases[] = {
        {"text.vcl", "just some text, not an item", VLIO_ERROR_FOREIGN_FILE},
        {"empty.vcl", "", VLIO_ERROR_FOREIGN_FILE},
        {"gateway.vcl", otherKind, VLIO_ERROR_FOREIGN_FILE},
        {"version.vcl", unknownVersion, VLIO_ERROR_UNKNOWN_VERSION},
        {"header.vcl", bytes.substr(0, 20), VLIO_ERROR_DAMAGED_FILE},
        {"truncated.vcl", bytes.substr(0, bytes.size() - 1), VLIO_ERROR_DAMAGED_FILE},
        {"longer.vcl", bytes + "x", VLIO_ERROR_DAMAGED_FILE},
        {"damaged.vcl", damaged, VLIO_ERROR_DAMAGED_FILE},
    };
    for (const auto& c : kCases) {
        WriteBytes(Host(c.name), c.content);
        EXPECT_EQ(Callers_OpenFile(client, c.name, kRead, nullptr), -1) << c.name;
        EXPECT_EQ(Callers_GetLastError(client), c.error) << c.name;
        // The code must be given both ways, per client and as the ordinary last error.
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Made after the refused files and still expected in the list, so the enumeration has to skip
    // them and not stop at the first. The gateway item is not listed either.
    MakeItem(client, "Zulu");
    EXPECT_EQ(Listed(client), (std::vector<std::string>{"Good", "Zulu"}));
    // A directory can have an item's extension too and must fail like any foreign file.
    std::filesystem::create_directory(Host("folder.vcl"));
    EXPECT_EQ(Callers_OpenFile(client, "folder.vcl", kRead, nullptr), -1);
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_FOREIGN_FILE);
}

TEST_F(ItemFile, HandleMinusOneAndForeignHandlesAreRefused)
{
    const DWORD client = Connect();
    const DWORD other = Connect();
    // A valid handle, but one that belongs to `other`; below it must be as useless to `client` as
    // -1.
    const int handle = Callers_OpenFile(other, MakeItem(other, "Item").c_str(), kRead, nullptr);
    ASSERT_NE(handle, -1);
    BYTE record[VLIO_CALLER_RECORD_SIZE] = {};
    BYTE security[VLIO_SECURITY_RECORD_SIZE] = {};
    tagRECINFO info{};
    for (int bad : {-1, handle}) {
        EXPECT_FALSE(Callers_ReadFile(client, bad, 0, nullptr, record)) << bad;
        EXPECT_FALSE(Callers_LoadFile(client, bad, 0, nullptr, record)) << bad;
        EXPECT_FALSE(Callers_WriteFile(client, bad, 0, nullptr, record)) << bad;
        EXPECT_FALSE(Callers_GetSecInfo(client, bad, 0, nullptr, security)) << bad;
        EXPECT_FALSE(Callers_SetSecInfo(client, bad, 0, nullptr, security)) << bad;
        EXPECT_FALSE(Callers_GetRecInfo(client, bad, &info)) << bad;
        EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    // A client of one family is no client of another.
    EXPECT_EQ(BeHost_OpenFile(client, "Item.vcl", kRead, nullptr), -1);
    // The client is unknown to that family and has no error record there, so the code is taken
    // from GetLastError.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(Callers_CopyFile(client, "a", "b", 0, nullptr, &info, 0));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
}

TEST_F(ItemFile, SaveFailingBeforeTheRenameLeavesTheOldItemWhole)
{
    const DWORD client = Connect();
    const std::string name = MakeItem(client, "Kept", std::vector<BYTE>(VLIO_CALLER_RECORD_SIZE, 0));
    const std::string before = ReadBytes(Host(name));
    const int handle = Callers_OpenFile(client, name.c_str(), kEdit, nullptr);
    std::vector<BYTE> changed(VLIO_CALLER_RECORD_SIZE, 0);
    changed[0] = 0x42;

    // The hook makes each atomic save fail with ENOSPC, which the client must see as
    // ERROR_DISK_FULL.
    vl::kernel::SetAtomicFileFaultHookForTesting([](const std::string&) { return ENOSPC; });
    EXPECT_FALSE(Callers_WriteFile(client, handle, 0, nullptr, changed.data()));
    EXPECT_FALSE(Callers_SetSecInfo(client, handle, 0, nullptr, changed.data()));
    // The hook is global and has to be taken out before the write below, which must succeed.
    vl::kernel::SetAtomicFileFaultHookForTesting(nullptr);
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(ReadBytes(Host(name)), before);
    // The item is the only entry, so the failed saves left no temporary file.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{name});

    // The handle outlives the failed saves and can be used to try again.
    ASSERT_TRUE(Callers_WriteFile(client, handle, 0, nullptr, changed.data()));
    std::vector<BYTE> read(VLIO_CALLER_RECORD_SIZE);
    ASSERT_TRUE(Callers_ReadFile(client, handle, 0, nullptr, read.data()));
    EXPECT_EQ(read, changed);
    Callers_CloseFile(client, handle);
}

TEST_F(ItemFile, CreateChoosesUnusedNamesAndNeverOverwrites)
{
    const DWORD client = Connect();
    tagRECINFO a{}, b{};
    const int first = Callers_CreateFile(client, nullptr, kEdit, nullptr);
    // The first item is still open, so both the file name and the display name must avoid one that
    // is in use.
    const int second = Callers_CreateFile(client, nullptr, kEdit, nullptr);
    ASSERT_NE(first, -1);
    ASSERT_NE(second, -1);
    Callers_GetRecInfo(client, first, &a);
    Callers_GetRecInfo(client, second, &b);
    EXPECT_STRNE(a.szFileName, b.szFileName);
    EXPECT_STRNE(a.szDisplayName, b.szDisplayName);

    const std::string existing = MakeItem(client, "Named");
    const std::string before = ReadBytes(Host(existing));
    // All three mean the existing Named item, because case is ignored and the extension may be
    // left out.
    for (const char* again : {"Named", "NAMED.vcl", "named.VCL"}) {
        EXPECT_EQ(Callers_CreateFile(client, again, kEdit, nullptr), -1) << again;
        EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_FILE_EXISTS)) << again;
    }
    EXPECT_EQ(ReadBytes(Host(existing)), before);
    // CON is a reserved device name in Windows and cannot name a file.
    EXPECT_EQ(Callers_CreateFile(client, "CON", kEdit, nullptr), -1);
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_BAD_NAME);
    // 300 characters are more than MAX_PATH allows; only the refusal is checked here, not its
    // code.
    EXPECT_EQ(Callers_CreateFile(client, (std::string(300, 'n')).c_str(), kEdit, nullptr), -1);
    Callers_CloseFile(client, first);
    Callers_CloseFile(client, second);
}

TEST_F(ItemFile, AnOpenItemDeletedMeanwhileIsNotBroughtBack)
{
    const DWORD client = Connect();
    const std::string name = MakeItem(client, "Gone");
    // Opened for reading, so there is no hold and the delete below goes through while the handle
    // is open.
    const int handle = Callers_OpenFile(client, name.c_str(), kRead, nullptr);
    ASSERT_TRUE(Callers_DeleteFile(client, name.c_str(), 0, nullptr));
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE);
    // A save that simply wrote a new file under the old name would bring the item back; it must
    // find the file gone and fail.
    EXPECT_FALSE(Callers_WriteFile(client, handle, 0, nullptr, record.data()));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(DirectoryEntries().empty());
    Callers_CloseFile(client, handle);
}

} // namespace
} // namespace vl::test
