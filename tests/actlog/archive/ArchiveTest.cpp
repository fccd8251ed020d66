// Archiving by date range: which sessions stay in the log and which reach the archive,
// byte for byte, and what a failure at any point leaves behind.
#include "actlog/support/LogFixture.h"

#include "kernel/AtomicFile.h"

#include <thread>

namespace actlog::test {
namespace {

// Gives each test a remote log holding one line that belongs to no session and then three known
// sessions, with the exact bytes of each kept. The tests build the expected files from these
// pieces, so they compare whole contents instead of parsing them.
class ArchiveTest : public LogTest {
protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m_log = PersonalLog(IDS_LOG_EXT_REMOTE);
        m_archive = PersonalLog(IDS_LOG_EXT_REMOTE_ARCHIVE);
        ASSERT_FALSE(m_log.empty());
        // Lines before the first session never move.
        WriteFile(m_log, "REMOTE     USER       before any session\r\n");
        // Read back after writing, since every expected log below begins with these bytes.
        m_prefix = ReadFile(m_log);
        m_sessions[0] = Session([&] {
            Write(LOGREC_REMOTE_START, TimeText(At(1997, 1, 5, 10, 15), "HostA"));
            Write(LOGREC_REMOTE_INFO, TextPair("Item One", std::string(220, 'w').c_str()));  // a line over 200 bytes
            Write(LOGREC_DETAIL, Detail(At(1997, 1, 5, 10, 20), At(1997, 1, 5, 10, 25), "A.DOC", 1024, 1, 0, 0));
            Write(LOGREC_REMOTE_END, TimeText(At(1997, 1, 5, 10, 40), "Completed"));
        });
        // Its detail block is dated inside January 6, but the session belongs to February.
        m_sessions[1] = Session([&] {
            Write(LOGREC_REMOTE_START, TimeText(At(1997, 2, 1, 9, 0), "HostB"));
            Write(LOGREC_DETAIL, Detail(At(1997, 1, 6, 9, 5), At(1997, 1, 6, 9, 6), "B.DOC", 1, 0, 1, 1));
            Write(LOGREC_REMOTE_END, TimeText(At(1997, 2, 1, 9, 30), "Completed"));
        });
        // A detail block after the end line goes with the session it follows.
        m_sessions[2] = Session([&] {
            Write(LOGREC_REMOTE_START, TimeText(At(1997, 1, 6, 23, 0), "HostC"));
            // This session runs past midnight. A range of January 6 alone still takes it, which
            // shows that the day of the start line decides.
            Write(LOGREC_REMOTE_END, TimeText(At(1997, 1, 7, 1, 0), "Line dropped"));
            Write(LOGREC_DETAIL, Detail(At(1997, 1, 7, 1, 1), At(1997, 1, 7, 1, 2), "C.DOC", 2, 1, 2, 2));
        });
    }

    template <typename Record>
    void Write(UINT type, const Record& record)
    {
        // Writes by the Windows form of the path, while ReadFile and std::filesystem use the host
        // form in m_log; both name the same log.
        WriteTo(PersonalLogWindows(IDS_LOG_EXT_REMOTE), type, record);
    }
    // The bytes the writes of `write` appended to the log.
    template <typename Fn>
    std::string Session(Fn write)
    {
        // Cutting at the old size works only because `write` does nothing but append. An archive
        // run inside it would shift the bytes and spoil the result.
        const std::string before = ReadFile(m_log);
        write();
        return ReadFile(m_log).substr(before.size());
    }
    // Joins the sessions in the order given, so callers list them in the order the file should
    // hold them.
    std::string Sessions(std::initializer_list<int> which) const
    {
        std::string text;
        for (const int i : which)
            text += m_sessions[i];
        return text;
    }

    std::string m_log, m_archive, m_prefix;
    std::string m_sessions[3];
};

TEST_F(ArchiveTest, MovesTheSessionsOfTheRangeByEachFlagCombination)
{
    struct Case {
        BOOL rewrite, archive;
        const char* start;
        const char* end;
        // The lists point at arrays that live as long as `cases`, because the table is
        // brace-initialised in place. A Case copied out of it would not keep them alive.
        std::initializer_list<int> logSessions;      // after the prefix
        std::initializer_list<int> archiveSessions;  // nullopt-like: {-1} for no archive file
        // Needed beside archiveSessions because a missing archive and an empty one both read as an
        // empty string here.
        bool archiveMade;
    };
    // In the first row the range is January: sessions 0 and 2 start on the 5th and 6th and move,
    // while session 1 starts on February 1 and stays. In the last row no session matches, yet an
    // archive file is still made, and it is empty.
    const Case cases[] = {
        {TRUE, TRUE, "19970101", "19970131", {1}, {0, 2}, true},
        {TRUE, FALSE, "19970101", "19970131", {1}, {}, false},
        {FALSE, TRUE, "19970101", "19970131", {0, 1, 2}, {0, 2}, true},
        {FALSE, FALSE, "19970101", "19970131", {0, 1, 2}, {}, false},
        {TRUE, TRUE, "19970201", "19970201", {0, 2}, {1}, true},
        {TRUE, TRUE, "19970106", "19970106", {0, 1}, {2}, true},  // not the February one with its detail block of that day
        {TRUE, TRUE, "20000101", "20001231", {0, 1, 2}, {}, true},
    };
    // Each row starts again from this log and from no archive. Otherwise sessions taken out by one
    // row would be absent in the next, or be found already archived.
    const std::string original = ReadFile(m_log);
    for (const Case& c : cases) {
        WriteFile(m_log, original);
        std::filesystem::remove(m_archive);
        UseRecord(LOGKIND_REMOTE, c.start, c.end);
        EXPECT_EQ(ArchiveLog(VlresWindow(), c.rewrite, c.archive), LOG_OK);
        const std::string where = std::string(c.start) + " rewrite " + std::to_string(c.rewrite) + " archive " +
                                  std::to_string(c.archive);
        EXPECT_EQ(ReadFile(m_log), m_prefix + Sessions(c.logSessions)) << where;
        EXPECT_EQ(std::filesystem::exists(m_archive), c.archiveMade) << where;
        EXPECT_EQ(ReadFile(m_archive), Sessions(c.archiveSessions)) << where;
    }
}

// The first run moves session 0 alone. The write-only runs then add 1 and 2 once and leave them in
// the log, and the last run removes them from the log without adding to the archive.
TEST_F(ArchiveTest, RunsAddToTheArchiveAndNeverDuplicateASession)
{
    UseRecord(LOGKIND_REMOTE, "19970105", "19970105");
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");
    ASSERT_EQ(ArchiveLog(VlresWindow(), FALSE, TRUE), LOG_OK);
    ASSERT_EQ(ArchiveLog(VlresWindow(), FALSE, TRUE), LOG_OK) << "a write-only run repeated";
    EXPECT_EQ(ReadFile(m_archive), Sessions({0, 1, 2}));
    EXPECT_EQ(ReadFile(m_log), m_prefix + Sessions({1, 2}));
    // Sessions already archived leave the log without reaching the archive twice.
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(m_archive), Sessions({0, 1, 2}));
    EXPECT_EQ(ReadFile(m_log), m_prefix);
}

TEST_F(ArchiveTest, SessionsAlikeInTheirStartLineOrWholeAreEachArchivedOnce)
{
    // Has the same start time and host as session 0 but other lines after them, so comparing start
    // lines alone would take it for session 0.
    const std::string twin = Session([&] {
        Write(LOGREC_REMOTE_START, TimeText(At(1997, 1, 5, 10, 15), "HostA"));
        Write(LOGREC_REMOTE_END, TimeText(At(1997, 1, 5, 10, 16), "Completed"));
    });
    const std::string sameMinute = Session([&] {
        Write(LOGREC_REMOTE_START, TimeText(At(1997, 1, 5, 10, 15), "HostD"));
        Write(LOGREC_REMOTE_END, TimeText(At(1997, 1, 5, 10, 16), "Completed"));
    });
    // The log holds `twin` twice, with `sameMinute` between the copies, and both copies are due in
    // the archive. A check that merely asks whether such a session is already there would drop the
    // second one.
    const std::string all = Sessions({0, 1, 2}) + twin + sameMinute + twin;
    // These two calls append the second copy of `twin`. Their results are not needed, since the
    // same records give the same bytes.
    Session([&] { Write(LOGREC_REMOTE_START, TimeText(At(1997, 1, 5, 10, 15), "HostA")); });
    Session([&] { Write(LOGREC_REMOTE_END, TimeText(At(1997, 1, 5, 10, 16), "Completed")); });
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");
    ASSERT_EQ(ArchiveLog(VlresWindow(), FALSE, TRUE), LOG_OK);
    // The repeat must pair both copies in the log with both in the archive and add nothing.
    ASSERT_EQ(ArchiveLog(VlresWindow(), FALSE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(m_archive), all);
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(m_archive), all);
    EXPECT_EQ(ReadFile(m_log), m_prefix);
}

// A session still being written has its start in the range but no end line yet. It must stay until
// the end arrives, or its later lines would be cut off from their start.
TEST_F(ArchiveTest, ALastSessionWithoutItsEndStaysInTheLog)
{
    const std::string open = Session([&] {
        Write(LOGREC_REMOTE_START, TimeText(At(1997, 1, 8, 8, 0), "HostE"));
        Write(LOGREC_REMOTE_INFO, TextPair("still", "running"));
    });
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(m_log), m_prefix + open);
    EXPECT_EQ(ReadFile(m_archive), Sessions({0, 1, 2}));
    Write(LOGREC_REMOTE_END, TimeText(At(1997, 1, 8, 9, 0), "Completed"));
    // The log is now the prefix, the open session and the new end line, so what follows the first
    // two is exactly that end line.
    const std::string rest = ReadFile(m_log).substr(m_prefix.size() + open.size());
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(m_log), m_prefix);
    EXPECT_EQ(ReadFile(m_archive), Sessions({0, 1, 2}) + open + rest);
}

TEST_F(ArchiveTest, HostKindsUseTheHostLogAndArchive)
{
    const std::string hostLog = PersonalLog(IDS_LOG_EXT_HOST);
    WriteTo(PersonalLogWindows(IDS_LOG_EXT_HOST), LOGREC_HOST_START, TimeText(At(1997, 1, 5, 0, 5), ""));
    WriteTo(PersonalLogWindows(IDS_LOG_EXT_HOST), LOGREC_HOST_END, HostEnd(At(1997, 1, 5, 1, 0), 0));
    // No line precedes the first session here, so the whole file is the session and the log is
    // empty after the run.
    const std::string session = ReadFile(hostLog);
    UseRecord(LOGKIND_HOST, "19970101", "19971231");
    ASSERT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(hostLog), "");
    EXPECT_EQ(ReadFile(PersonalLog(IDS_LOG_EXT_HOST_ARCHIVE)), session);
    EXPECT_EQ(ReadFile(m_log), m_prefix + Sessions({0, 1, 2})) << "the remote log is not touched";
}

// Fails the atomic replacement of one file, as a full disk would.
std::string g_failing;
// Returns an errno value to make the replacement fail, or 0 to let it go ahead. Matching on the
// path lets the test fail the archive and the log in turn.
int FailReplacing(const std::string& hostPath) { return hostPath == g_failing ? ENOSPC : 0; }

TEST_F(ArchiveTest, AFailureAtAnyPointLeavesTheFilesWholeAndIsReported)
{
    // An archive with earlier content shows that a failed run keeps it and a good run appends to
    // it.
    WriteFile(m_archive, "REMOTE     START      19900101 0000\r\n");
    const std::string oldLog = ReadFile(m_log), oldArchive = ReadFile(m_archive);
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");

    g_failing = m_archive;
    vl::kernel::SetAtomicFileFaultHookForTesting(FailReplacing);
    // The archive is replaced before the log, so when that step fails the log has not been touched
    // and no session is lost.
    EXPECT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_NOT_CREATED);
    EXPECT_EQ(ReadFile(m_log), oldLog);
    EXPECT_EQ(ReadFile(m_archive), oldArchive);

    // The archive is in place, the new log is not: the sessions are in both, and the next
    // run finds them archived.
    g_failing = m_log;
    EXPECT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_NOT_CREATED);
    vl::kernel::SetAtomicFileFaultHookForTesting(nullptr);
    EXPECT_EQ(ReadFile(m_log), oldLog);
    EXPECT_EQ(ReadFile(m_archive), oldArchive + Sessions({0, 1, 2}));
    EXPECT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    EXPECT_EQ(ReadFile(m_log), m_prefix);
    EXPECT_EQ(ReadFile(m_archive), oldArchive + Sessions({0, 1, 2}));

    // Only the log, the archive and lock files may remain; a temporary file left by either failed
    // run is caught here.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(m_log).parent_path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.path() == m_log || entry.path() == m_archive || name.ends_with(".lck")) << name;
    }
}

TEST_F(ArchiveTest, RefusesWithoutRecordOwnerOrLog)
{
    const std::string oldLog = ReadFile(m_log);
    SetCurrentLogReport(nullptr);
    EXPECT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_NO_MEMORY);
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");
    EXPECT_EQ(ArchiveLog(nullptr, TRUE, TRUE), LOG_NO_WINDOW);
    // With both flags off the call succeeds but changes neither file.
    EXPECT_EQ(ArchiveLog(VlresWindow(), FALSE, FALSE), LOG_OK);
    EXPECT_EQ(ReadFile(m_log), oldLog);
    EXPECT_FALSE(std::filesystem::exists(m_archive));

    std::filesystem::remove(m_log);
    AnswerBoxes();
    EXPECT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_MISSING);
    const auto boxes = vl::user::MessageBoxRecords();
    // Must stop the test on failure, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, PersonalLogWindows(IDS_LOG_EXT_REMOTE));
    EXPECT_EQ(boxes[0].icon, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_FALSE(std::filesystem::exists(m_log));
    EXPECT_FALSE(std::filesystem::exists(m_archive));
}

// While the archiver holds the lock and is about to rename the new log into place, a
// writer waits; it then appends to the new log, not to the one renamed away.
std::function<void()> g_whileReplacingLog;
// Runs the action just before the log is replaced and returns 0, so nothing fails here; g_failing
// merely names the file to wait for.
int RunWhileReplacingLog(const std::string& hostPath)
{
    if (hostPath == g_failing && g_whileReplacingLog)
        g_whileReplacingLog();
    return 0;
}

TEST_F(ArchiveTest, AWriterWaitingOnTheArchiverAppendsToTheNewLog)
{
    UseRecord(LOGKIND_REMOTE, "19970101", "19971231");
    std::thread writer;
    std::atomic<bool> written{false};
    g_failing = m_log;
    g_whileReplacingLog = [&] {
        writer = std::thread([&] {
            Write(LOGREC_HOST_START, TimeText(At(1998, 3, 1, 8, 0), ""));
            written = true;
        });
        // Gives the writer time to get ahead if the lock did not hold it back.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(written) << "the writer went ahead of the lock";
    };
    vl::kernel::SetAtomicFileFaultHookForTesting(RunWhileReplacingLog);
    EXPECT_EQ(ArchiveLog(VlresWindow(), TRUE, TRUE), LOG_OK);
    vl::kernel::SetAtomicFileFaultHookForTesting(nullptr);
    // The function refers to locals of this test, so it is dropped before they go.
    g_whileReplacingLog = nullptr;
    ASSERT_TRUE(writer.joinable());
    // Joined only after the archive run returns. Joining inside the hook would deadlock, with the
    // archiver waiting for a writer that waits for its lock.
    writer.join();
    // Had the writer appended to the replaced file, this line would be gone. Its 1998 date also
    // sets it apart from the archived sessions.
    EXPECT_EQ(ReadFile(m_log), m_prefix + "HOST       START      19980301 0800\r\n");
    EXPECT_EQ(ReadFile(m_archive), Sessions({0, 1, 2}));
}

} // namespace
} // namespace actlog::test
