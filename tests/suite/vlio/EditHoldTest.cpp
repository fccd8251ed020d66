/*
 * Checks that an item open for editing is held: others may list and read it, but not edit, write,
 * rename or delete it. HoldingProcess supplies a holder in a second process and talks to it over
 * two pipes, one to hear that the item is held and one whose closing ends the hold. The other
 * tests hold items within this process, between clients and within one client. A hold ends when
 * its handle is closed or its client is unregistered.
 */
#include "VlioTestSupport.h"

#include "kernel/errors.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; it is passed on so that the helper runs in the
// same environment.
extern char** environ;

namespace vl::test {
namespace {

// The hold-item helper in a process of its own, holding `fileName` until Release().
class HoldingProcess {
public:
    // Returns only after the helper has answered or ended, so with a reply of "held" the hold is
    // already in force. If the pipes or the spawn fail, the reply stays empty and the caller's
    // check of it fails.
    HoldingProcess(const std::string& windowsDir, const std::string& fileName)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In each pair [0] is the read end and [1] the write end: the helper reads toChild as its
        // standard input and writes fromChild as its standard output.
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        // If the helper kept the write end of its own input, it would never see that input end and
        // Release would wait forever.
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::string program = HOLD_ITEM_PATH;
        char* argv[] = {program.data(), const_cast<char*>(windowsDir.c_str()), const_cast<char*>(fileName.c_str()),
                        nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        // The parent then gives up the helper's ends. With fromChild[1] still open here, the read
        // below would not return if the helper ended without a word.
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_input = toChild[1];
        char buffer[64] = {};
        const ssize_t n = ::read(fromChild[0], buffer, sizeof buffer - 1);
        ::close(fromChild[0]);
        m_reply = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
    }
    ~HoldingProcess() { Release(); }

    const std::string& Reply() const { return m_reply; }

    // Ends the hold: the helper closes the item and exits.
    int Release()
    {
        // The input must be closed before the wait, as its end is what makes the helper finish.
        if (m_input >= 0)
            ::close(m_input);
        // Both members are reset, so the destructor after an explicit Release closes and waits for
        // nothing.
        m_input = -1;
        int status = -1;
        if (m_pid > 0)
            ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        // The raw wait status: 0 means a normal exit with code 0, and -1 that there was no process
        // to wait for.
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    std::string m_reply;
};

using EditHold = VlioTest;

TEST_F(EditHold, HeldItemRefusesEditOpenRenameAndDeleteFromAnotherProcess)
{
    const DWORD client = Connect();
    const std::string name = MakeItem(client, "Shared");
    HoldingProcess holder(m_windowsDir, name);
    ASSERT_EQ(holder.Reply(), "held\n");

    EXPECT_EQ(Callers_OpenFile(client, name.c_str(), kEdit, nullptr), -1);
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_ITEM_IN_USE);
    tagRECINFO out{};
    EXPECT_FALSE(Callers_RenameFile(client, name.c_str(), "Renamed", 0, nullptr, &out));
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_ITEM_IN_USE);
    EXPECT_FALSE(Callers_DeleteFile(client, name.c_str(), 0, nullptr));
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_ITEM_IN_USE);
    // The same name in another case is the same item.
    EXPECT_FALSE(Callers_DeleteFile(client, "SHARED.VCL", 0, nullptr));

    // Listing, loading and reading go on as before.
    EXPECT_EQ(Listed(client), std::vector<std::string>{"Shared"});
    // Opening for reading takes no hold and is not refused by one.
    const int reader = Callers_OpenFile(client, name.c_str(), kRead, nullptr);
    ASSERT_NE(reader, -1);
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE);
    EXPECT_TRUE(Callers_ReadFile(client, reader, 0, nullptr, record.data()));
    // A write from elsewhere would overwrite what the editor is about to save.
    EXPECT_FALSE(Callers_WriteFile(client, reader, 0, nullptr, record.data()));
    EXPECT_EQ(Callers_GetLastError(client), VLIO_ERROR_ITEM_IN_USE);
    Callers_CloseFile(client, reader);

    // The helper has closed the item and exited when this returns, so the edit below needs no
    // retry.
    EXPECT_EQ(holder.Release(), 0);
    const int editor = Callers_OpenFile(client, name.c_str(), kEdit, nullptr);
    EXPECT_NE(editor, -1);
    Callers_CloseFile(client, editor);
    EXPECT_TRUE(Callers_DeleteFile(client, name.c_str(), 0, nullptr));
}

TEST_F(EditHold, HoldIsPerOpenAcrossClientsOfOneProcess)
{
    const DWORD first = Connect();
    const DWORD second = Connect();
    const std::string name = MakeItem(first, "Item");
    const int editor = Callers_OpenFile(first, name.c_str(), kEdit, nullptr);
    ASSERT_NE(editor, -1);
    EXPECT_EQ(Callers_OpenFile(second, name.c_str(), kEdit, nullptr), -1);
    // The client that already holds the item is refused as well: the hold belongs to the one open
    // handle, not to its client or process.
    EXPECT_EQ(Callers_OpenFile(first, name.c_str(), kEdit, nullptr), -1);
    EXPECT_EQ(Callers_GetLastError(first), VLIO_ERROR_ITEM_IN_USE);

    // The holder itself saves freely.
    std::vector<BYTE> record(VLIO_CALLER_RECORD_SIZE, 0);
    record[0] = 7;
    EXPECT_TRUE(Callers_WriteFile(first, editor, 0, nullptr, record.data()));
    BYTE security[VLIO_SECURITY_RECORD_SIZE] = {};
    EXPECT_TRUE(Callers_SetSecInfo(first, editor, 0, nullptr, security));

    // Unregistering a client ends its holds.
    Callers_UnregisterClient(first);
    // `editor` was never closed, so this open succeeds only because unregistering released it.
    const int next = Callers_OpenFile(second, name.c_str(), kEdit, nullptr);
    EXPECT_NE(next, -1);
    Callers_CloseFile(second, next);
}

TEST_F(EditHold, CreateHoldsTheNewItemAndFailedCreateUndoIsPossible)
{
    const DWORD client = Connect();
    const DWORD other = Connect();
    // Without a given name the library picks one, and GetRecInfo is the way to learn it.
    const int handle = Callers_CreateFile(client, nullptr, kEdit, nullptr);
    ASSERT_NE(handle, -1);
    tagRECINFO info{};
    ASSERT_TRUE(Callers_GetRecInfo(client, handle, &info));
    EXPECT_EQ(Callers_OpenFile(other, info.szFileName, kEdit, nullptr), -1);
    // What a create that fails later does: close, then delete by the reported name.
    Callers_CloseFile(client, handle);
    EXPECT_TRUE(Callers_DeleteFile(client, info.szFileName, 2, nullptr));
    // An empty directory also shows that holding the item left no file of its own behind.
    EXPECT_TRUE(DirectoryEntries().empty());
}

} // namespace
} // namespace vl::test
