// The managers on real item files of the engine, in a private directory.
#include "itemdata/KindObjectMgrs.h"
#include "kernel/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Mode = CAbsSerializedObjectMgr::AccessMode;
// The log-in field ends at 16 + 129 = 145, where the password field begins, so the size passed to
// CopyToMember is what keeps a long log-in out of the password.
constexpr size_t kCallerLogin = 16;
constexpr int kCallerLoginSize = 129;

// A failed connection is reported but the manager is still returned: the fatal ASSERT macros
// return without a value and cannot be used in a function that has a result.
template <class TMgr>
std::unique_ptr<TMgr> Connected(const vl::test::TempDir& dir)
{
    std::unique_ptr<TMgr> mgr(new TMgr);
    EXPECT_NE(mgr->ConnectToIOEngine(vl::kernel::ToWindowsPath(dir.Path().string()).c_str(), 0x140), 0);
    return mgr;
}

// Translates the engine's Windows path into one the host's file functions accept. A path without a
// translation gives an empty string.
std::string HostFileOf(const CSerialObject& item)
{
    return vl::kernel::ToHostPath(item.ObjDirInfo()->szFileName).value_or("");
}

TEST(ObjectMgrFiles, SavedItemReadsBackInEveryModeAndALoadedOneIsNeverWritten)
{
    vl::test::TempDir dir;
    auto mgr = Connected<CBeHostObjectMgr>(dir);
    auto* made = static_cast<CBeHost*>(mgr->CreateObject(nullptr, 0, nullptr));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->SetConfirmTimeout(30));
    // The security bits live in a record of their own, so this shows that one Save writes both
    // records.
    made->SecurityMgr().ModifyBits(0x04, TRUE);
    ASSERT_TRUE(made->Save(0, nullptr));
    // The name is copied out first, as the item is not used again after Close.
    std::string fileName = made->ObjDirInfo()->szFileName;
    made->Close();

    for (int mode : {1, 2, 3}) {
        auto* item = static_cast<CBeHost*>(mgr->OpenObject(fileName.c_str(), static_cast<Mode>(mode), 0, nullptr));
        ASSERT_NE(item, nullptr) << mode;
        EXPECT_EQ(item->KindRecord()[kBeHostConfirmTimeout], 30) << mode;
        EXPECT_EQ(item->SecurityMgr().Attributes() & 0x04, 0x04u) << mode;
        // Filling the records from the file must not count as a change.
        EXPECT_FALSE(item->IsModified()) << mode;
        if (mode == 3) {
            // In mode 3 the setter still works on the record in memory; only Save is refused. The
            // file is opened once more below to show that it kept 30 and not 60.
            ASSERT_TRUE(item->SetConfirmTimeout(60));
            EXPECT_FALSE(item->Save(0, nullptr));
        }
        item->Close();
    }
    auto* again = static_cast<CBeHost*>(mgr->OpenObject(fileName.c_str(), CAbsSerializedObjectMgr::AccessRead, 0, nullptr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->KindRecord()[kBeHostConfirmTimeout], 30);
    again->Close();
}

TEST(ObjectMgrFiles, EnumerationListsEveryItemPastADamagedFile)
{
    vl::test::TempDir dir;
    auto mgr = Connected<CGatewayObjectMgr>(dir);
    std::vector<std::string> made;
    for (int i = 0; i < 3; ++i) {
        CSerialObject* item = mgr->CreateObject(nullptr, 0, nullptr);
        ASSERT_NE(item, nullptr);
        made.push_back(HostFileOf(*item));
        item->Close();
    }
    // Cut to ten bytes, the second file can no longer be opened as an item. Null is also how the
    // enumeration reports its end, so the manager has to step over such a file itself, or this
    // loop would stop early and miss good items.
    std::filesystem::resize_file(made[1], 10);

    int listed = 0;
    for (CSerialObject* item = mgr->OpenFirstObject("*", CAbsSerializedObjectMgr::AccessRead, 2, nullptr); item;
         item = mgr->OpenNextObject(CAbsSerializedObjectMgr::AccessRead, 2, nullptr)) {
        EXPECT_NE(HostFileOf(*item), made[1]);
        ++listed;
        item->Close();
    }
    EXPECT_EQ(listed, 2);
}

class AuthenticateUser : public ::testing::Test {
protected:
    // A caller account with a log-in and a password typed in, as the pages store them.
    std::string MakeAccount(const char* login, const char* password)
    {
        auto* caller = static_cast<CCaller*>(m_mgr->CreateObject(nullptr, 0, nullptr));
        EXPECT_NE(caller, nullptr);
        // The check above does not leave the function, so a failed creation must be caught here
        // before the pointer is used. The caller then gets an empty file name.
        if (!caller)
            return {};
        // The text goes straight into the record through CopyToMember, which bounds it to the
        // field and marks the item modified. The password is plain text here; what the file holds
        // is settled by Save.
        caller->CopyToMember(reinterpret_cast<char*>(caller->KindRecord()) + kCallerLogin, login, kCallerLoginSize);
        caller->CopyToMember(reinterpret_cast<char*>(caller->KindRecord()) + kCallerPassword, password,
                             kCallerPasswordSize);
        EXPECT_TRUE(caller->Save(0, nullptr));
        std::string fileName = caller->ObjDirInfo()->szFileName;
        caller->Close();
        return fileName;
    }

    bool Accepts(const char* login, const char* password, BOOL caseSensitive)
    {
        // A caller object comes back only when log-in and password both match, and it must then be
        // closed. Null means refused.
        CCaller* caller = m_mgr->AuthenticateUser(login, password, caseSensitive, CAbsSerializedObjectMgr::AccessLoad,
                                                  0, nullptr);
        if (caller)
            caller->Close();
        return caller != nullptr;
    }

    // Declared before the manager because the manager's initializer uses it. Members are destroyed
    // in reverse order, so the directory also outlives the manager working in it.
    vl::test::TempDir m_dir;
    std::unique_ptr<CCallerObjectMgr> m_mgr = Connected<CCallerObjectMgr>(m_dir);
};

TEST_F(AuthenticateUser, ChecksThePasswordOfTheAccountWithThatLogin)
{
    MakeAccount("alice", "Secret7");
    MakeAccount("guest", "");
    struct Case {
        const char* login;
        const char* password;
        BOOL caseSensitive;
        bool accepted;
    };
    // The caseSensitive flag governs the password alone. An empty password is accepted only for
    // the account that has none, and a null or empty log-in matches no account.
    const Case kCases[] = {
        {"alice", "Secret7", TRUE, true},   {"ALICE", "Secret7", TRUE, true},  // log-in ignores case
        {"alice", "secret7", FALSE, true},  {"alice", "secret7", TRUE, false},
        {"alice", "", FALSE, false},        {"alice", nullptr, FALSE, false},
        {"guest", "", TRUE, true},          {"guest", "x", FALSE, false},
        {"nobody", "Secret7", FALSE, false}, {"", "Secret7", FALSE, false},
        {nullptr, "Secret7", FALSE, false},
    };
    for (const Case& c : kCases) {
        ::SetLastError(0);
        EXPECT_EQ(Accepts(c.login, c.password, c.caseSensitive), c.accepted)
            << (c.login ? c.login : "(null)") << " " << (c.password ? c.password : "(null)") << " " << c.caseSensitive;
    }
    // The error is checked for a known log-in with a wrong password, the case that ends in the
    // password check.
    EXPECT_FALSE(Accepts("alice", "wrong", TRUE));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(AuthenticateUser, FollowsAChangedLoginAndRefusesADuplicatedOne)
{
    std::string bob = MakeAccount("bob", "pw");
    auto* caller = static_cast<CCaller*>(m_mgr->OpenObject(bob.c_str(), CAbsSerializedObjectMgr::AccessEdit, 0, nullptr));
    ASSERT_NE(caller, nullptr);
    // The account keeps its file while its log-in changes, so a lookup that relied on the log-in
    // seen earlier would still accept "bob".
    caller->CopyToMember(reinterpret_cast<char*>(caller->KindRecord()) + kCallerLogin, "robert", kCallerLoginSize);
    ASSERT_TRUE(caller->Save(0, nullptr));
    caller->Close();
    EXPECT_FALSE(Accepts("bob", "pw", TRUE));
    EXPECT_TRUE(Accepts("robert", "pw", TRUE));

    // Log-ins are compared without case, so this account collides with "robert". Neither password
    // is accepted then, since the log-in no longer names one account.
    MakeAccount("ROBERT", "other");
    EXPECT_FALSE(Accepts("robert", "pw", TRUE));
    EXPECT_FALSE(Accepts("robert", "other", TRUE));
}

TEST_F(AuthenticateUser, UnterminatedPasswordFieldNeverMatches)
{
    std::string fileName = MakeAccount("carol", "pw");
    auto* caller = static_cast<CCaller*>(m_mgr->OpenObject(fileName.c_str(), CAbsSerializedObjectMgr::AccessEdit, 0, nullptr));
    ASSERT_NE(caller, nullptr);
    // Fills the whole field and leaves no terminator. The password offered has the same characters
    // over the same length, so the refusal comes from the missing terminator, not from a different
    // text. The damaged record is closed without being saved.
    std::memset(caller->KindRecord() + kCallerPassword, 'p', kCallerPasswordSize);
    EXPECT_FALSE(caller->CheckPassword(std::string(kCallerPasswordSize, 'p').c_str(), TRUE));
    caller->Close();
}

TEST_F(AuthenticateUser, PageRoundTripKeepsTheStoredHash)
{
    std::string fileName = MakeAccount("dave", "Hunter2");
    auto* caller = static_cast<CCaller*>(m_mgr->OpenObject(fileName.c_str(), CAbsSerializedObjectMgr::AccessEdit, 0, nullptr));
    ASSERT_NE(caller, nullptr);
    char* field = reinterpret_cast<char*>(caller->KindRecord()) + kCallerPassword;
    // A page copies the field into its edit and stores the edit back unchanged.
    std::string edit(field, strnlen(field, kCallerPasswordSize));
    // After Save the field no longer holds the typed text, so a page shows and returns the stored
    // form.
    EXPECT_NE(edit, "Hunter2");
    caller->CopyToMember(field, edit.c_str(), kCallerPasswordSize);
    // Save must recognise a value that is already hashed. Hashing it again would change the field,
    // and the real password would stop matching.
    ASSERT_TRUE(caller->Save(0, nullptr));
    caller->Close();

    caller = static_cast<CCaller*>(m_mgr->OpenObject(fileName.c_str(), CAbsSerializedObjectMgr::AccessRead, 0, nullptr));
    ASSERT_NE(caller, nullptr);
    field = reinterpret_cast<char*>(caller->KindRecord()) + kCallerPassword;
    EXPECT_EQ(std::string(field, strnlen(field, kCallerPasswordSize)), edit);
    EXPECT_TRUE(caller->CheckPassword("Hunter2", TRUE));
    caller->Close();
    // The stored form must also serve a check that ignores case, so "hunter2" is still accepted
    // for "Hunter2" after the round trip.
    EXPECT_TRUE(Accepts("dave", "hunter2", FALSE));
}

} // namespace
