/*
 * Checks how renaming, cloning and deleting treat file names, display names and files that are not
 * items of the client's family. Most tests make items through the fixture, call the Callers_
 * functions and compare the returned tagRECINFO with what is on disk. Refused calls are followed
 * by Callers_GetLastError, and the directory is then compared with its earlier state to show that
 * nothing was half done. A display name and a file name are separate values that can differ, so
 * the tests check both.
 */
#include "VlioTestSupport.h"

#include "kernel/errors.h"

namespace vl::test {
namespace {

using ItemNames = VlioTest;

// Runs each bad name against the same item, so a refusal that still moved or rewrote the file
// would show up in the later cases or in the comparison at the end.
TEST_F(ItemNames, RenameRefusesBadNamesAndChangesNothing)
{
    const DWORD client = Connect();
    const std::string name = MakeItem(client, "Original");
    const std::string before = ReadBytes(Host(name));
    // A name that is too long has an error of its own. With 261 characters it is one more than
    // MAX_PATH, 260, and the other cases share VLIO_ERROR_BAD_NAME. The device names are refused
    // in either case and with extensions, so "con.txt" and "PRN.x.y" fail like "CON".
    const struct { std::string name; DWORD error; } kCases[] = {
        {"", VLIO_ERROR_BAD_NAME},
        {std::string(261, 'a'), ERROR_FILENAME_EXCED_RANGE},
        {"a\\b", VLIO_ERROR_BAD_NAME},
        {"a/b", VLIO_ERROR_BAD_NAME},
        {"..", VLIO_ERROR_BAD_NAME},
        {"up..there", VLIO_ERROR_BAD_NAME},
        {"tab\there", VLIO_ERROR_BAD_NAME},
        {"bell\x07", VLIO_ERROR_BAD_NAME},
        {"a:b", VLIO_ERROR_BAD_NAME},
        {"what?", VLIO_ERROR_BAD_NAME},
        {" lead", VLIO_ERROR_BAD_NAME},
        {"trail.", VLIO_ERROR_BAD_NAME},
        {"CON", VLIO_ERROR_BAD_NAME},
        {"con.txt", VLIO_ERROR_BAD_NAME},
        {"Nul", VLIO_ERROR_BAD_NAME},
        {"PRN.x.y", VLIO_ERROR_BAD_NAME},
        {"aux", VLIO_ERROR_BAD_NAME},
        {"COM1", VLIO_ERROR_BAD_NAME},
        {"lpt9.doc", VLIO_ERROR_BAD_NAME},
    };
    for (const auto& c : kCases) {
        tagRECINFO out{};
        EXPECT_FALSE(Callers_RenameFile(client, name.c_str(), c.name.c_str(), 0, nullptr, &out)) << c.name;
        EXPECT_EQ(Callers_GetLastError(client), c.error) << c.name;
    }
    // A null new name must be refused too, here with no output structure either.
    EXPECT_FALSE(Callers_RenameFile(client, name.c_str(), nullptr, 0, nullptr, nullptr));
    // Unchanged bytes show that the stored display name was not touched, and the directory list
    // shows that no file was renamed or left behind.
    EXPECT_EQ(ReadBytes(Host(name)), before);
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{name});

    // Names close to the reserved ones, and the longest display name, are fine.
    for (const std::string& fine : {std::string("CONSOLE"), std::string("COM10"), std::string("LPT"),
                                    std::string("a.b"), std::string(200, 'x')}) {
        tagRECINFO out{};
        // This call gives a full path, while the refusals above gave a bare file name; both forms
        // must find the item.
        EXPECT_TRUE(Callers_RenameFile(client, (m_windowsDir + "\\" + name).c_str(), fine.c_str(), 0, nullptr, &out))
            << fine;
        // Renaming back goes through the path just returned, because the file has moved. It also
        // restores the file name that the next pass of the loop expects.
        EXPECT_TRUE(Callers_RenameFile(client, out.szFileName, "Original", 0, nullptr, &out));
    }
}

// Covers a rename to a display name another item already has, then a rename with automatic file
// renaming turned off.
TEST_F(ItemNames, RenameReportsTheNewDisplayNameAndFullPath)
{
    const DWORD client = Connect();
    const std::string name = MakeItem(client, "Alpha");
    const std::string taken = MakeItem(client, "Beta");
    tagRECINFO out{};
    ASSERT_TRUE(Callers_RenameFile(client, name.c_str(), "Beta", 0, nullptr, &out));
    EXPECT_STREQ(out.szDisplayName, "Beta");
    // Two items may share the display name "Beta", but not a file name, so the renamed file gets a
    // number: "Beta.vcl" is taken and "Beta (2).vcl" is used.
    EXPECT_EQ(std::string(out.szFileName), m_windowsDir + "\\Beta (2).vcl");
    // The entries are sorted by byte value, and the space in "Beta (2).vcl" comes before the dot
    // in the other name.
    EXPECT_EQ(DirectoryEntries(), (std::vector<std::string>{"Beta (2).vcl", taken}));

    // The container reopens the item by the name it got back.
    const int handle = Callers_OpenFile(client, out.szFileName, kRead, nullptr);
    ASSERT_NE(handle, -1);
    tagRECINFO reopened{};
    Callers_GetRecInfo(client, handle, &reopened);
    EXPECT_STREQ(reopened.szDisplayName, "Beta");
    Callers_CloseFile(client, handle);

    // Without automatic renaming the file keeps its name.
    EXPECT_TRUE(Callers_SetAutoRename(client, FALSE));
    // The old path is read from the same structure that receives the result, so the call has to be
    // done with the path before it fills in the new values.
    ASSERT_TRUE(Callers_RenameFile(client, out.szFileName, "Gamma", 0, nullptr, &out));
    EXPECT_STREQ(out.szDisplayName, "Gamma");
    EXPECT_EQ(std::string(out.szFileName), m_windowsDir + "\\Beta (2).vcl");
    // "Gamma" comes first because its file is still "Beta (2).vcl".
    EXPECT_EQ(Listed(client), (std::vector<std::string>{"Gamma", "Beta"}));  // listed by file name
}

// A source must have both the right extension and the right contents. The cases break one of these
// at a time, so each error points to one check.
TEST_F(ItemNames, CloneAcceptsOnlyItemFilesOfItsKind)
{
    const DWORD client = Connect();
    const std::string item = MakeItem(client, "Source");
    TempDir elsewhere;
    const std::string bytes = ReadBytes(Host(item));
    const DWORD gateway = Connect(AllFamilies()[3]);
    const std::string gatewayFile = MakeItem(gateway, "Gate", {}, AllFamilies()[3]);
    WriteBytes(elsewhere / "text.vcl", "plain text");
    // The first 100 bytes are enough to recognise the file as an item, so it is reported as
    // damaged rather than foreign.
    WriteBytes(elsewhere / "short.vcl", bytes.substr(0, 100));
    WriteBytes(elsewhere / "item.txt", bytes);
    // A Gateway_ item under the Callers_ extension: the name passes, and the contents must give it
    // away.
    WriteBytes(elsewhere / "other.vcl", ReadBytes(Host(gatewayFile)));
    std::filesystem::create_directory(elsewhere / "dir.vcl");
    // Taken after both items exist, so the later comparison would reveal even a partly written
    // clone.
    const std::vector<std::string> before = DirectoryEntries();

    const struct { const char* name; DWORD error; } kCases[] = {
        {"text.vcl", VLIO_ERROR_FOREIGN_FILE},  {"short.vcl", VLIO_ERROR_DAMAGED_FILE},
        {"item.txt", VLIO_ERROR_FOREIGN_FILE},  {"other.vcl", VLIO_ERROR_FOREIGN_FILE},
        {"dir.vcl", VLIO_ERROR_FOREIGN_FILE},   {"missing.vcl", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : kCases) {
        tagRECINFO out{};
        const std::string source = vl::kernel::ToWindowsPath(elsewhere / c.name);
        EXPECT_FALSE(Callers_CloneFile(client, source.c_str(), 0, nullptr, &out)) << c.name;
        EXPECT_EQ(Callers_GetLastError(client), c.error) << c.name;
    }
    EXPECT_EQ(DirectoryEntries(), before);

    tagRECINFO out{};
    ASSERT_TRUE(Callers_CloneFile(client, item.c_str(), 0, nullptr, &out));
    EXPECT_STREQ(out.szDisplayName, "Source (2)");
    EXPECT_EQ(std::string(out.szFileName), m_windowsDir + "\\Source (2).vcl");
    // Cloning a clone counts on from the base name: "Source (2)" gives "Source (3)", not "Source
    // (2) (2)".
    ASSERT_TRUE(Callers_CloneFile(client, out.szFileName, 0, nullptr, &out));
    EXPECT_STREQ(out.szDisplayName, "Source (3)");
    WriteBytes(elsewhere / "Far.vcl", bytes);
    ASSERT_TRUE(Callers_CloneFile(client, vl::kernel::ToWindowsPath(elsewhere / "Far.vcl").c_str(), 0, nullptr, &out));
    // "Far.vcl" is free in the item directory, so the file name is kept. The display name comes
    // from the copied contents and stays "Source", without a number, although another item shows
    // the same name.
    EXPECT_EQ(std::string(out.szFileName), m_windowsDir + "\\Far.vcl");
    EXPECT_STREQ(out.szDisplayName, "Source");
}

// A delete must look at what the file is before removing it: a plain text file in the item
// directory is refused and survives, and a missing file has its own error.
TEST_F(ItemNames, DeleteRemovesOnlyItemFilesOfItsKind)
{
    const DWORD client = Connect();
    const std::string item = MakeItem(client, "Doomed");
    WriteBytes(Host("notes.txt"), "keep me");
    EXPECT_FALSE(Callers_DeleteFile(client, "notes.txt", 0, nullptr));
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_FOREIGN_FILE);
    EXPECT_FALSE(Callers_DeleteFile(client, "absent.vcl", 0, nullptr));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(Callers_DeleteFile(client, item.c_str(), 2, nullptr));
    // Shows both results at once: the item is gone and the refused file is still there.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"notes.txt"});
}

} // namespace
} // namespace vl::test
