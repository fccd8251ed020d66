// A private item directory per test, a client of one family over it, and short forms of
// the calls the tests repeat.
#pragma once

#include "vlio/vlio.h"

#include "kernel/Paths.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vl::test {

// The operations the tests call, of one family.
struct Family {
    // The function prefix as text, with its underscore, such as "Callers_".
    const char* name;
    const char* extension;
    // Size in bytes of the family's kind record; buffers for ReadFile and WriteFile are made this
    // long.
    size_t recordSize;
    // The pointer types come from the Callers_ functions, so a family fits here only if its
    // functions have the same signatures. A mismatch stops the build.
    decltype(&Callers_RegisterClient) RegisterClient;
    decltype(&Callers_UnregisterClient) UnregisterClient;
    decltype(&Callers_GetLastError) GetLastError;
    decltype(&Callers_FindFirst) FindFirst;
    decltype(&Callers_FindNext) FindNext;
    decltype(&Callers_CreateFile) CreateFile;
    decltype(&Callers_OpenFile) OpenFile;
    decltype(&Callers_CloseFile) CloseFile;
    decltype(&Callers_GetRecInfo) GetRecInfo;
    decltype(&Callers_ReadFile) ReadFile;
    decltype(&Callers_WriteFile) WriteFile;
    decltype(&Callers_GetSecInfo) GetSecInfo;
    decltype(&Callers_SetSecInfo) SetSecInfo;
    decltype(&Callers_RenameFile) RenameFile;
    decltype(&Callers_CloneFile) CloneFile;
    decltype(&Callers_DeleteFile) DeleteFile;
};

// Builds the function names by joining the prefix to each operation, so BeHost_ gives
// BeHost_OpenFile. The values are matched to the fields of Family by position: keep both in the
// same order, since swapping two functions of the same type would still compile.
#define VLIO_TEST_FAMILY(prefix, ext, size) \
    Family{#prefix, ext, size, prefix##RegisterClient, prefix##UnregisterClient, prefix##GetLastError, \
           prefix##FindFirst, prefix##FindNext, prefix##CreateFile, prefix##OpenFile, prefix##CloseFile, \
           prefix##GetRecInfo, prefix##ReadFile, prefix##WriteFile, prefix##GetSecInfo, prefix##SetSecInfo, \
           prefix##RenameFile, prefix##CloneFile, prefix##DeleteFile}

// Built on first use and kept until the program ends, so pointers to its elements stay valid.
// Tests pick families by position, so new ones belong at the end.
inline const std::vector<Family>& AllFamilies()
{
    static const std::vector<Family> families = {
        VLIO_TEST_FAMILY(BeHost_, ".vbh", VLIO_BEHOST_RECORD_SIZE),
        VLIO_TEST_FAMILY(Callers_, ".vcl", VLIO_CALLER_RECORD_SIZE),
        VLIO_TEST_FAMILY(CallHost_, ".vrc", VLIO_CALLHOST_RECORD_SIZE),
        VLIO_TEST_FAMILY(Gateway_, ".vgw", VLIO_GATEWAY_RECORD_SIZE),
        VLIO_TEST_FAMILY(OnlSvc_, ".vos", VLIO_ONLSVC_RECORD_SIZE),
    };
    return families;
}

inline const Family& CallersFamily() { return AllFamilies()[1]; }
inline const Family& CallHostFamily() { return AllFamilies()[2]; }

// Differs from kRead by the single bit 0x08.
constexpr DWORD kEdit = 0x1C;  // what an editing open sends
constexpr DWORD kRead = 0x14;  // what a listing or loading open sends

// Reads in binary so that offsets and comparisons are exact. A file that cannot be opened gives an
// empty string, not a test failure.
inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before the next call looks at the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// googletest makes a new fixture object for each test, so directories and clients are not carried
// over from one test to the next. Calls into the library use paths under m_windowsDir, and direct
// checks of the files use m_dir; both name the same directory.
class VlioTest : public testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("VL_SECRET_SCRYPT_LOG2N", "10", 1);
        m_windowsDir = vl::kernel::ToWindowsPath(m_dir.Path().string());
    }
    // Runs before the members are destroyed, so the clients are unregistered while m_dir still
    // exists. It also runs when a test stops early at a failed ASSERT.
    void TearDown() override
    {
        for (const auto& [family, client] : m_clients)
            family->UnregisterClient(client);
    }

    // Remembers the client for TearDown. The address of the family is stored, so pass an element
    // of AllFamilies and not a temporary.
    DWORD Connect(const Family& family = CallersFamily())
    {
        const DWORD client = family.RegisterClient(m_windowsDir.c_str(), 0x140);
        EXPECT_NE(client, 0u);
        m_clients.emplace_back(&family, client);
        return client;
    }

    // A new item of `family` with `record` (zeroes when empty) and display name `name`;
    // returns its host file name.
    std::string MakeItem(DWORD client, const std::string& name, std::vector<BYTE> record = {},
                         const Family& family = CallersFamily())
    {
        const int handle = family.CreateFile(client, name.c_str(), kEdit, nullptr);
        EXPECT_NE(handle, -1) << name << " error " << std::hex << family.GetLastError(client);
        // Pads a short record with zeroes and cuts a long one, so the write gets exactly the size
        // the family expects.
        record.resize(family.recordSize);
        EXPECT_TRUE(family.WriteFile(client, handle, 0, nullptr, record.data()));
        tagRECINFO info{};
        // Asked while the handle is open, because the file name need not follow from the display
        // name: it gets a number when the plain one is taken.
        EXPECT_TRUE(family.GetRecInfo(client, handle, &info));
        family.CloseFile(client, handle);
        return std::string(vl::kernel::LastComponent(info.szFileName));
    }

    // Gives display names in the order the search returns them, unsorted, so tests can check that
    // order too.
    std::vector<std::string> Listed(DWORD client, const Family& family = CallersFamily())
    {
        std::vector<std::string> names;
        tagRECINFO info{};
        for (BOOL found = family.FindFirst(client, "*", 2, nullptr, &info); found;
             found = family.FindNext(client, 2, nullptr, &info))
            names.push_back(info.szDisplayName);
        return names;
    }

    // Lists what is really on disk, including files the library would not list. Sorting is needed
    // because directory_iterator promises no order.
    std::vector<std::string> DirectoryEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
            const std::string name = entry.path().filename().string();
            // Left out so that expected lists need to name just the files a test works with.
            if (name != ".vlio-holds")
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Turns a bare file name, as MakeItem returns it, into a path for ReadBytes and WriteBytes.
    std::string Host(const std::string& name) const { return m_dir / name; }

    TempDir m_dir;
    std::string m_windowsDir;

private:
    // The family is kept beside the number because a client has to be unregistered by the family
    // that registered it.
    std::vector<std::pair<const Family*, DWORD>> m_clients;
};

} // namespace vl::test
