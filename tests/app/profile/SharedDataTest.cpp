// The profile record: defaults, a partial or damaged file, where each kind's directory
// comes from, the atomic write and its failure, and the password field's hash.
#include "app/support/AppTest.h"

#include "SharedData.h"

#include "kernel/AtomicFile.h"
#include "vloptions.h"

#include <cerrno>

namespace vl::test {
namespace {

using Kind = CSharedData::Kind;

class SharedDataTest : public AppTest {
protected:
    void TearDown() override
    {
        // The hook is global, so it is removed even when a test has stopped early; left in place
        // it would make the writes of later tests fail.
        vl::kernel::SetAtomicFileFaultHookForTesting(nullptr);
        AppTest::TearDown();
    }
    static void SetOptionDir(const char* dir) { VLWriteOption(OPT_ITEM_DIRECTORY, dir); }
    // A record with the use-record-directories word as given and a marker in every reserved area.
    std::string PreparedRecord(WORD useRecordDirectories) const
    {
        std::string bytes(CSharedData::kRecordSize, '\0');
        // The markers let a test see whether a save kept the bytes it does not own.
        for (size_t offset : {size_t(0), size_t(530), size_t(2100)})
            bytes[offset] = 'R';
        // Only the low byte of the word is set and the high byte stays zero, which is enough for
        // the values 0 and 1 used here.
        bytes[CSharedData::kUseRecordDirectories] = static_cast<char>(useRecordDirectories);
        // Even kinds get 0 (refused) and odd kinds 1 (allowed). As the default is allowed, a
        // refusal can only have come from the file.
        for (int kind = 0; kind < 5; ++kind)
            bytes[CSharedData::AllowChangeOffset(static_cast<Kind>(kind))] = static_cast<char>(kind % 2);
        return bytes;
    }
};

TEST_F(SharedDataTest, AMissingRecordGivesTheDefaultsAndIsNotCreatedByReading)
{
    SetOptionDir("D:\\items");
    {
        // Closed before the file is looked for, so that a write by the destructor would be noticed
        // too.
        CSharedData data;
        EXPECT_FALSE(data.UsesRecordDirectories());
        EXPECT_TRUE(data.GetPassword().IsEmpty());
        EXPECT_TRUE(data.AllowCallerDirChange());
        EXPECT_EQ(std::string(data.GetBeHostDir()), "D:\\items");
    }
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));
}

TEST_F(SharedDataTest, AShortFileKeepsTheDefaultsBeyondItAndTheSaveWritesTheWholeRecordKeepingReservedBytes)
{
    std::string bytes = PreparedRecord(1).substr(0, 1000);  // ends inside the Online Service block
    WriteRecord(bytes);
    {
        CSharedData data;
        EXPECT_FALSE(data.AllowCallHostDirChange());  // from the file
        EXPECT_TRUE(data.AllowGatewayDirChange());    // default beyond the file's end
        // This one change makes the destructor save the record, which then grows from 1000 bytes
        // to its full size.
        EXPECT_TRUE(data.SetOnlineSvcDir("E:\\online"));
    }
    const std::string written = ReadRecord();
    ASSERT_EQ(written.size(), CSharedData::kRecordSize);
    EXPECT_EQ(written.substr(0, 790), bytes.substr(0, 790));
    // Nine characters and the terminator make ten bytes; the explicit length keeps the NUL in the
    // expected string.
    EXPECT_EQ(written.substr(CSharedData::DirectoryOffset(Kind::OnlineSvc), 10), std::string("E:\\online\0", 10));
    EXPECT_EQ(written[2100], '\0');  // was beyond the file: the default
}

TEST_F(SharedDataTest, ReadingAnExistingRecordNeverRewritesIt)
{
    WriteRecord(PreparedRecord(1));
    // Time and content are both compared, since writing the same bytes again would change only the
    // time.
    const auto before = std::filesystem::last_write_time(RecordFile());
    { CSharedData data; data.GetCallHostDir(); data.PasswordMatches("x"); }
    EXPECT_EQ(std::filesystem::last_write_time(RecordFile()), before);
    EXPECT_EQ(ReadRecord(), PreparedRecord(1));
}

TEST_F(SharedDataTest, WithoutRecordDirectoriesEveryKindUsesTheOptionAndOnlyGatewayWritesIt)
{
    // With the word at 0 the allow words are ignored as well: the even kinds hold 0 in the file,
    // yet all five report that a change is allowed.
    WriteRecord(PreparedRecord(0));
    SetOptionDir("D:\\shared");
    {
        CSharedData data;
        EXPECT_TRUE(data.AllowCallHostDirChange() && data.AllowOnlineSvcDirChange() && data.AllowBeHostDirChange() &&
                    data.AllowGatewayDirChange() && data.AllowCallerDirChange());
        EXPECT_EQ(std::string(data.GetCallerDir()), "D:\\shared");
        // The call succeeds and fills the record's field, but the getters go on reading the
        // option, so "D:\\shared" still comes back below.
        EXPECT_TRUE(data.SetCallHostDir("C:\\call"));
        EXPECT_EQ(std::string(data.GetOnlineSvcDir()), "D:\\shared");  // the field is ignored
        // Gateway also writes the option, so its new directory shows up at once for Call Host and
        // not only for Gateway.
        EXPECT_TRUE(data.SetGatewayDir("C:\\gate"));
        EXPECT_EQ(std::string(data.GetCallHostDir()), "C:\\gate");
    }
    const std::string written = ReadRecord();
    EXPECT_EQ(written.substr(CSharedData::DirectoryOffset(Kind::CallHost), 8), std::string("C:\\call\0", 8));
    EXPECT_EQ(written.substr(CSharedData::DirectoryOffset(Kind::Gateway), 8), std::string("C:\\gate\0", 8));
}

TEST_F(SharedDataTest, WithRecordDirectoriesTheFieldsAndWordsDecideAndAnEmptyFieldIsTheProgramDirectory)
{
    // The same setters and getters with the word at 1: now the fields are read and the option is
    // neither read nor written.
    WriteRecord(PreparedRecord(1));
    SetOptionDir("D:\\shared");
    CSharedData data;
    EXPECT_FALSE(data.AllowCallHostDirChange());
    EXPECT_TRUE(data.AllowOnlineSvcDirChange());
    EXPECT_EQ(std::string(data.GetGatewayDir()), CSharedData::ProgramDirectory());
    EXPECT_TRUE(data.SetGatewayDir("C:\\gate"));
    EXPECT_EQ(std::string(data.GetGatewayDir()), "C:\\gate");
    char option[261] = {};
    VLReadOption(OPT_ITEM_DIRECTORY, option, sizeof option);
    EXPECT_STREQ(option, "D:\\shared");  // the option is left alone
    EXPECT_EQ(std::string(data.GetCallHostDir()), CSharedData::ProgramDirectory());
}

TEST_F(SharedDataTest, ADirectoryLongerThanItsFieldIsRefusedAndChangesNothing)
{
    {
        CSharedData data;
        // 259 characters and the terminator fill the 260-byte field exactly, so 260 characters are
        // the first length to be refused.
        EXPECT_TRUE(data.SetBeHostDir(CString('d', 259)));
        // Saving here clears the changed state, so IsChanged below can speak for the two refused
        // calls alone.
        EXPECT_TRUE(data.Save());
        EXPECT_FALSE(data.SetBeHostDir(CString('e', 260)));
        EXPECT_FALSE(data.SetGatewayDir(CString('e', 300)));
        EXPECT_FALSE(data.IsChanged());
    }
    const std::string written = ReadRecord();
    EXPECT_EQ(written.substr(CSharedData::DirectoryOffset(Kind::BeHost), 260), std::string(259, 'd') + '\0');
}

int FailBeforeRename(const std::string&)
{
    // The value is the errno that the write reports, here a full disk, and it stops the write
    // before the new file replaces the old one.
    return ENOSPC;
}

TEST_F(SharedDataTest, AFailedWriteLeavesTheOldRecordWholeAndIsReported)
{
    WriteRecord(PreparedRecord(1));
    vl::kernel::SetAtomicFileFaultHookForTesting(&FailBeforeRename);
    // Answers the error box that the failing save shows. The save happens in the destructor at the
    // end of the block, so the box is the only sign of the failure.
    Then(Press(IDOK));
    {
        CSharedData data;
        data.SetCallHostDir("C:\\new");
    }
    EXPECT_EQ(ReadRecord(), PreparedRecord(1));
    const std::vector<std::string> shown = TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("cannot be opened or created"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("velmora.bin"), std::string::npos) << shown[0];
}

TEST_F(SharedDataTest, ARecordThatExistsButCannotBeReadIsNotOverwrittenWithDefaults)
{
    WriteRecord(PreparedRecord(1));
    const std::string path = CSharedData::RecordPath();
    // Share mode 0 denies any other open while this handle lives: the record exists but cannot be
    // read, which must not be taken for a missing file.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Two failed saves show two boxes: the first from Save, the second from the destructor,
    // because the change is still pending.
    Then(Press(IDOK));
    Then(Press(IDOK));  // the destructor tries again
    {
        CSharedData data;
        // The file says refused for this kind, so TRUE shows that nothing was read from it.
        EXPECT_TRUE(data.AllowCallHostDirChange());  // the defaults
        data.SetCallHostDir("C:\\new");
        EXPECT_FALSE(data.Save());
    }
    // Must come before ReadRecord, which could not open the file either while the handle is held.
    CloseHandle(held);
    EXPECT_EQ(ReadRecord(), PreparedRecord(1));
}

TEST_F(SharedDataTest, APasswordIsStoredAsAHashAndMatchesOnlyExactlyWithCase)
{
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
    };
    // The typed text is compared with what was kept. "0123456789abcdefXYZ" has 19 characters and
    // loses "XYZ" when stored, so its first 16 match.
    const Case cases[] = {
        {"Secret", "Secret", true},
        {"Secret", "secret", false},
        {"Secret", "", false},
        {"0123456789abcdef", "0123456789abcdef", true},      // 16 characters, kept whole
        {"0123456789abcdefXYZ", "0123456789abcdef", true},   // cut to 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        {
            // Ends before the file is read, so each round sees its own password saved over that of
            // the round before.
            CSharedData data;
            data.StorePassword(c.stored);
        }
        const std::string written = ReadRecord();
        EXPECT_EQ(written.find("0123456789"), std::string::npos);
        EXPECT_EQ(written.find("Secret"), std::string::npos);
        EXPECT_EQ(written[CSharedData::kPassword], '\x01');  // a hash text
        CSharedData data;
        EXPECT_FALSE(data.GetPassword().IsEmpty());
        EXPECT_EQ(data.PasswordMatches(c.typed), c.matches);
    }
}

TEST_F(SharedDataTest, APlainPasswordPreparedElsewhereComparesAsTextWithinSixteenCharacters)
{
    std::string bytes = PreparedRecord(1);
    // 5 letters, 10 digits and 6 letters; the first 16 are "Plain0123456789A". The text does not
    // begin with the '\x01' of a hash, so it is compared as it stands.
    const std::string plain = "Plain0123456789ABCDEF";  // 21 characters: only 16 count
    bytes.replace(CSharedData::kPassword, plain.size(), plain);
    WriteRecord(bytes);
    CSharedData data;
    EXPECT_EQ(std::string(data.GetPassword()), plain.substr(0, 16));
    EXPECT_TRUE(data.PasswordMatches(plain.substr(0, 16).c_str()));
    // What is typed is not cut: all 21 characters are compared with the 16 that count, and so
    // fail.
    EXPECT_FALSE(data.PasswordMatches(plain.c_str()));
    EXPECT_FALSE(data.PasswordMatches("plain0123456789A"));
    // A successful match does not turn the plain text into a hash or mark the record for saving.
    EXPECT_FALSE(data.IsChanged());
}

} // namespace
} // namespace vl::test
