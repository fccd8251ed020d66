// Records of the modem database, followed into their continuations.
#include "ModemTest.h"

#include "ModemData.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

// Checks how a modem record is loaded by name, followed through its link to a continuation, and
// how failures end. Some tests use the real modem database, with Lookup reading the same record
// directly as the reference. Others hand the loader the FakeModemFile call table, whose static
// fields set each result and count the opens, closes and reads. Lookup opens and closes the
// database itself, so it must not be called while the file is open. Each path that opened the file
// is expected to close it again.
std::vector<BYTE> Lookup(const std::string& name, int key, int size = 4096)
{
    std::vector<BYTE> record(static_cast<size_t>(size), 0);
    std::memcpy(record.data(), name.c_str(), name.size());
    EXPECT_EQ(ModemOpenFile(0, VLCFG_MODEM_LOOKUP), 0);
    EXPECT_EQ(ModemGetEqual(record.data(), size, key), 0) << name;
    ModemCloseFile();
    return record;
}

class ModemRecord : public ModemTest {};

TEST_F(ModemRecord, PlainRecordComesInTheLookupBlockAndTheFileIsClosed)
{
    std::string name = "Generic Hayes-compatible modem";
    int size = 0;
    const std::vector<BYTE> record = TakeBlock(ModemData_Load(name.data(), &size, 0, FALSE));
    ASSERT_EQ(size, 4096);
    ASSERT_EQ(record.size(), 4096u);
    // Compares the full 4096 bytes, including whatever lies behind the record's own data.
    EXPECT_EQ(record, Lookup(name, VLCFG_KEY_NAME));
    EXPECT_FALSE(FileIsOpen());

    // The modem page asks for the speed only, without a size.
    const std::vector<BYTE> again = TakeBlock(ModemData_Load(name.data(), nullptr, 0, FALSE));
    EXPECT_EQ(again, record);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ModemRecord, LinkedRecordIsTheContinuationUnderTheModemsName)
{
    std::string name = "Generic 56000 bps V.90 modem";
    const std::vector<BYTE> listed = Lookup(name, VLCFG_KEY_NAME);
    // A nonzero link is the number of the continuation record. The rest of the test has no meaning
    // without one, hence the assertion.
    const WORD link = GetWord(listed.data(), VLCFG_MODEM_LINK);
    ASSERT_NE(link, 0);

    int size = 0;
    const std::vector<BYTE> record = TakeBlock(ModemData_Load(name.data(), &size, 0, FALSE));
    ASSERT_GT(size, VLCFG_MODEM_HEAD);
    ASSERT_EQ(record.size(), static_cast<size_t>(size));
    EXPECT_EQ(NameField(record), name);
    // The result mixes two records: name and speed match the listed one, while number and command
    // strings belong to the continuation.
    EXPECT_EQ(GetWord(record.data(), VLCFG_MODEM_NUMBER), link);
    EXPECT_EQ(record[VLCFG_MODEM_SPEED], listed[VLCFG_MODEM_SPEED]);

    std::vector<BYTE> continuation(4096, 0);
    // The key is passed in the buffer itself: for a lookup by number it must stand in the number
    // field before the call, as the name stands at the start for a lookup by name.
    SetWord(continuation.data(), VLCFG_MODEM_NUMBER, link);
    ASSERT_EQ(ModemOpenFile(0, VLCFG_MODEM_LOOKUP), 0);
    ASSERT_EQ(ModemGetEqual(continuation.data(), 4096, VLCFG_KEY_NUMBER), 0);
    ModemCloseFile();
    // CommandStrings reads to the end of the vector, so the zeros behind the record would each
    // count as an empty string. Cutting to the loaded size makes the two lists comparable.
    continuation.resize(record.size());
    EXPECT_EQ(CommandStrings(record), CommandStrings(continuation));
    EXPECT_GT(CommandStrings(record)[0].size(), CommandStrings(listed)[0].size()) << "the full init string";
    EXPECT_FALSE(FileIsOpen());
}

TEST_F(ModemRecord, UnknownModemShowsTheErrorAndClosesTheFile)
{
    char name[] = "No such modem";
    // A value the loader would not produce, which shows that a failed load leaves the caller's
    // size untouched.
    int size = -1;
    EXPECT_EQ(ModemData_Load(name, &size, 0, FALSE), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(FileIsOpen());
}

TEST_F(ModemRecord, MissingArgumentsAreRefusedWithoutBox)
{
    // Clears the thread's error first, so that the code checked below must come from this call.
    SetLastError(0);
    // With TRUE the missing size is what gets refused, as the custom modem needs no name. With
    // FALSE it is the missing name, since a null size is accepted there.
    EXPECT_EQ(ModemData_Load(nullptr, nullptr, 0, TRUE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(ModemData_Load(nullptr, nullptr, 0, FALSE), nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(FileIsOpen());
}

// A modem file of the test's own making, with a continuation whose reported length is
// whatever the test says.
struct FakeModemFile {
    static inline int openResult = 0;
    static inline int continuationLength = 0;
    static inline int continuationResult = 0;
    static inline int opens = 0;
    static inline int closes = 0;
    // The size of each read in order. Its length tells whether the loader went on to the
    // continuation.
    static inline std::vector<int> readSizes;

    // Counts the attempt even when it is set to fail, then returns the prepared result.
    static int WINAPI Open(int, int) { return ++opens, openResult; }
    static int WINAPI Close() { return ++closes, 0; }
    static int WINAPI Length(LPCVOID, int) { return continuationLength; }
    static int WINAPI GetEqual(LPVOID buffer, int size, int key)
    {
        readSizes.push_back(size);
        auto* bytes = static_cast<BYTE*>(buffer);
        if (key == VLCFG_KEY_NUMBER) {
            // A failing lookup leaves the buffer as it was.
            if (continuationResult == 0)
                std::memset(bytes + VLCFG_MODEM_HEAD, 'C', static_cast<size_t>(size - VLCFG_MODEM_HEAD - 1));
            return continuationResult;
        }
        // The lookup by name reports a link to record 200, which sends the loader on to ask for
        // the continuation's length and contents.
        SetWord(bytes, VLCFG_MODEM_LINK, 200);
        return 0;
    }
    // The fields outlive a test, so this has to run before each load. Otherwise counts from
    // earlier cases would be added in.
    static void Reset(int open, int length, int result)
    {
        openResult = open;
        continuationLength = length;
        continuationResult = result;
        opens = closes = 0;
        readSizes.clear();
    }
    static constexpr vlcomm::ModemFileCalls kCalls = {Open, GetEqual, Length, Close};
};

TEST_F(ModemRecord, ContinuationLengthIsCheckedBeforeTheBlockIsMade)
{
    struct Case {
        int length;
        int result;
        bool loaded;
        size_t boxes;
    };
    // The first three lengths can't hold a head and are reported with a box. With a usable length
    // but a failing read, the load ends without one.
    const Case cases[] = {
        {-4, 0, false, 1},                  // the continuation is missing
        {0, 0, false, 1},                   // no head at all
        {VLCFG_MODEM_HEAD - 1, 0, false, 1}, // shorter than the head it is read into
        {VLCFG_MODEM_HEAD + 20, VLCFG_E_NOT_FOUND, false, 0},
        {VLCFG_MODEM_HEAD + 20, 0, true, 0},
    };
    // Longer than the continuation's block: the name written back is cut to its field.
    const std::string name(200, 'n');
    for (const Case& c : cases) {
        // Box records pile up across the cases, and each case expects its own count.
        vl::user::ClearMessageBoxRecords();
        FakeModemFile::Reset(0, c.length, c.result);
        int size = 0;
        const std::vector<BYTE> record =
            TakeBlock(vlcomm::LoadModemRecord(FakeModemFile::kCalls, name.c_str(), &size));
        EXPECT_EQ(!record.empty(), c.loaded) << c.length;
        EXPECT_EQ(Boxes().size(), c.boxes) << c.length;
        EXPECT_EQ(FakeModemFile::closes, 1) << c.length;
        if (c.loaded) {
            EXPECT_EQ(size, c.length);
            EXPECT_EQ(NameField(record), name.substr(0, VLCFG_MODEM_NAME_SIZE - 1));
            // The fake doesn't write the number field, so 200 is the link value that the loader
            // placed there.
            EXPECT_EQ(GetWord(record.data(), VLCFG_MODEM_NUMBER), 200);
        } else {
            EXPECT_EQ(size, 0);
            // A bad length must stop after the read by name, giving one read. The not-found case
            // has a good length and fails in the second.
            EXPECT_EQ(FakeModemFile::readSizes.size(), c.result ? 2u : 1u) << "nothing read into a bad length";
        }
    }
}

// A close without a successful open would be unbalanced, so neither a close nor a read may follow
// the failed open.
TEST_F(ModemRecord, FileThatDoesNotOpenIsNotClosed)
{
    FakeModemFile::Reset(VLCFG_E_NO_FILE, 0, 0);
    int size = 0;
    EXPECT_EQ(vlcomm::LoadModemRecord(FakeModemFile::kCalls, "Any", &size), nullptr);
    EXPECT_EQ(FakeModemFile::closes, 0);
    EXPECT_TRUE(FakeModemFile::readSizes.empty());
}

} // namespace
} // namespace vl::test
