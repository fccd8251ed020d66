/*
 * Checks the settings held for a registered client: message and prompt switches, the prompt's
 * parent window, the item directory and the template file. Calls that return text follow a
 * two-step pattern, where a null buffer asks for the size and a second call fills a buffer of that
 * size. Two clients over one directory show that settings are not shared, and other cases cover
 * missing directories and a client that is already unregistered.
 */
#include "VlioTestSupport.h"

#include "kernel/errors.h"

namespace vl::test {
namespace {

using Settings = VlioTest;

// Each setter returns the old value, so a caller can restore it later. The first calls also show
// the starting values: the switches are on and the parent window is null.
TEST_F(Settings, SettersReturnThePreviousValuePerClient)
{
    const DWORD client = Connect();
    const DWORD other = Connect();
    EXPECT_TRUE(Callers_GetErrorMsgs(client));
    EXPECT_EQ(Callers_SetErrorMsgs(client, FALSE), TRUE);
    EXPECT_EQ(Callers_SetErrorMsgs(client, TRUE), FALSE);
    EXPECT_EQ(Callers_SetSecPrompt(client, FALSE), TRUE);
    EXPECT_FALSE(Callers_GetSecPrompt(client));
    EXPECT_TRUE(Callers_GetSecPrompt(other));
    EXPECT_EQ(Callers_SetAutoRename(client, FALSE), TRUE);
    EXPECT_FALSE(Callers_GetAutoRename(client));

    // A made-up handle that is stored and compared here, with no window behind it.
    HWND sheet = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(Callers_SetPromptParent(client, sheet), nullptr);
    EXPECT_EQ(Callers_GetPromptParent(client), sheet);
    EXPECT_EQ(Callers_SetPromptParent(client, nullptr), sheet);
    EXPECT_EQ(Callers_GetPromptParent(other), nullptr);
    EXPECT_TRUE(Callers_IsLFNSystem(client, m_windowsDir.c_str()));
}

// The reported size includes the terminator, and a buffer one byte shorter must be refused.
TEST_F(Settings, DirectoryReportsTheLengthItNeeds)
{
    const DWORD client = Connect();
    DWORD size = 0;
    ASSERT_TRUE(Callers_GetDirectory(client, nullptr, &size));
    EXPECT_EQ(size, m_windowsDir.size() + 1);
    std::string buffer(size, 'x');
    // A separate variable, so the failed call cannot disturb the size used for the next one.
    DWORD small = size - 1;
    EXPECT_FALSE(Callers_GetDirectory(client, buffer.data(), &small));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    ASSERT_TRUE(Callers_GetDirectory(client, buffer.data(), &size));
    // Goes through c_str() because buffer also counts the terminator and would be one character
    // longer than the path.
    EXPECT_EQ(std::string(buffer.c_str()), m_windowsDir);

    TempDir second;
    MakeItem(client, "Here");
    ASSERT_TRUE(Callers_SetDirectory(client, vl::kernel::ToWindowsPath(second.Path().string()).c_str()));
    // The item made in the first directory must no longer be listed once the client has moved.
    EXPECT_TRUE(Listed(client).empty());
    EXPECT_FALSE(Callers_SetDirectory(client, (m_windowsDir + "\\missing").c_str()));
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

// With a null directory the client falls back to VL_ITEM_DIR. The test registers directly instead
// of using Connect, because it unregisters the client itself and TearDown would otherwise do so
// again.
TEST_F(Settings, RegisterFindsTheDefaultDirectoryAndRefusesMissingOnes)
{
    ::setenv("VL_ITEM_DIR", m_dir.Path().c_str(), 1);
    const DWORD client = Callers_RegisterClient(nullptr, 0);
    ASSERT_NE(client, 0u);
    char buffer[MAX_PATH];
    DWORD size = sizeof buffer;
    ASSERT_TRUE(Callers_GetDirectory(client, buffer, &size));
    EXPECT_EQ(std::string(buffer), m_windowsDir);
    EXPECT_TRUE(Callers_UnregisterClient(client));
    EXPECT_FALSE(Callers_UnregisterClient(client));
    // The error can still be asked for with a client number that is no longer registered.
    EXPECT_EQ(Callers_GetLastError(client), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    EXPECT_EQ(Callers_RegisterClient((m_windowsDir + "\\missing").c_str(), 0), 0u);
}

// Asking for the template's name creates the file if needed, but must not overwrite one that the
// user has edited, nor let it appear among the items.
TEST_F(Settings, TemplateIsMadeWhenMissingAndNeverListed)
{
    const DWORD client = Connect();
    MakeItem(client, "Real");
    DWORD size = 0;
    ASSERT_TRUE(Callers_GetTemplateFileName(client, nullptr, &size));
    std::string name(size, '\0');
    ASSERT_TRUE(Callers_GetTemplateFileName(client, name.data(), &size));
    // Drops the terminator that the size includes, so that the string compares equal to the path.
    name.resize(size - 1);
    EXPECT_EQ(name, m_windowsDir + "\\_template.vcl");
    EXPECT_EQ(Listed(client), std::vector<std::string>{"Real"});

    const int handle = Callers_OpenFile(client, name.c_str(), kEdit, nullptr);
    ASSERT_NE(handle, -1);
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE, 1);
    // This is where the caller password starts. A zero makes it empty; filled with ones, the field
    // would have no terminator and the write would be refused.
    record[145] = 0;
    ASSERT_TRUE(Callers_WriteFile(client, handle, 0, nullptr, record.data()));
    Callers_CloseFile(client, handle);
    // An existing template is kept as it is.
    ASSERT_TRUE(Callers_GetTemplateFileName(client, name.data(), &size));
    const int again = Callers_OpenFile(client, name.c_str(), kRead, nullptr);
    std::vector<BYTE> read(VLIO_CALLER_RECORD_SIZE);
    ASSERT_TRUE(Callers_ReadFile(client, again, 0, nullptr, read.data()));
    // Equal bytes show that the second request for the name did not recreate the file.
    EXPECT_EQ(read, record);
    Callers_CloseFile(client, again);

    // A Be-a-Host template starts with a valid confirmation timeout.
    const DWORD host = Connect(AllFamilies()[0]);
    ASSERT_TRUE(BeHost_GetTemplateFileName(host, nullptr, &size));
    std::string hostTemplate(size, '\0');
    ASSERT_TRUE(BeHost_GetTemplateFileName(host, hostTemplate.data(), &size));
    const int h = BeHost_OpenFile(host, hostTemplate.c_str(), kRead, nullptr);
    std::vector<BYTE> hostRecord(VLIO_BEHOST_RECORD_SIZE);
    ASSERT_TRUE(BeHost_LoadFile(host, h, 0, nullptr, hostRecord.data()));
    // Joins two bytes, low byte first: 30 is stored as 30 and 0, giving 30 + 0 * 256.
    EXPECT_EQ(hostRecord[20] | (hostRecord[21] << 8), 30);
    BeHost_CloseFile(host, h);
}

} // namespace
} // namespace vl::test
