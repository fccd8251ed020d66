// The six report builders over a host log and a remote log written by LogStat: every
// form against golden files, and what the builders refuse.
#include "actlog/support/LogFixture.h"

#include <cstdlib>

namespace actlog::test {
namespace {

// Each test starts from the same two logs. SetUp writes them through LogStat, Report makes a
// record current that points at report.txt, Build calls the exported builder, and the test then
// compares report.txt as bytes. The golden files hold what these exact sessions produce, so a
// changed, added or reordered record here means regenerating them.
class ReportsTest : public LogTest {
protected:
    void SetUp() override
    {
        // The base must run first: it removes the personal logs left by the test before. LogStat
        // appends, so without that step the sessions would pile up.
        LogTest::SetUp();
        const std::string remote = PersonalLogWindows(IDS_LOG_EXT_REMOTE);
        WriteTo(remote, LOGREC_REMOTE_START, TimeText(At(1997, 1, 5, 10, 15), "HostA"));
        WriteTo(remote, LOGREC_REMOTE_INFO, TextPair("Item One", "Modem on COM2"));
        WriteTo(remote, LOGREC_DETAIL, Detail(At(1997, 1, 5, 10, 20), At(1997, 1, 5, 10, 25), "C:\\DATA\\A.DOC", 1024, 1, 0, 0));
        WriteTo(remote, LOGREC_DETAIL, Detail(At(1997, 1, 5, 10, 30), At(1997, 1, 5, 10, 31), "B.TXT", 77, 0, 1, 2));
        WriteTo(remote, LOGREC_REMOTE_END, TimeText(At(1997, 1, 5, 10, 40), "Completed"));
        // This session runs over midnight, 23:00 to 01:00, and its texts hold quotation marks,
        // which the quoted data form has to cope with inside a value.
        WriteTo(remote, LOGREC_REMOTE_START, TimeText(At(1997, 1, 6, 23, 0), "Host \"B\""));
        WriteTo(remote, LOGREC_REMOTE_INFO, TextPair("Item \"Two\"", "TCP/IP"));
        WriteTo(remote, LOGREC_REMOTE_END, TimeText(At(1997, 1, 7, 1, 0), "Line dropped"));
        // Damaged lines are skipped.
        AppendRaw(IDS_LOG_EXT_REMOTE, "garbage-without-blanks\r\nREMOTE     START      not a stamp\r\n");
        // The log ends inside this session; its second info line is longer than 200 bytes.
        WriteTo(remote, LOGREC_REMOTE_START, TimeText(At(1997, 2, 1, 12, 0), "HostC"));
        // The text is 204 characters long and still fits its 256-byte field, so the writer does
        // not shorten it.
        WriteTo(remote, LOGREC_REMOTE_INFO, TextPair("Item Three", (std::string(200, 'x') + " end").c_str()));

        const std::string host = PersonalLogWindows(IDS_LOG_EXT_HOST);
        // Starts in 1996 and ends in 1997, so the "off" range, which begins on 19970101, falls
        // between its start and its end.
        WriteTo(host, LOGREC_HOST_START, TimeText(At(1996, 12, 31, 23, 30), "Modem COM1"));
        WriteTo(host, LOGREC_HOST_INFO, TextPair("J. Smith", "STATION1"));
        WriteTo(host, LOGREC_HOST_END, HostEnd(At(1997, 1, 1, 0, 15), 0));
        // With an empty text the writer leaves out the CONNECT line, so the builders meet a
        // session without one.
        WriteTo(host, LOGREC_HOST_START, TimeText(At(1997, 1, 5, 0, 5), ""));
        WriteTo(host, LOGREC_HOST_INFO, TextPair("Ann \"A\" Lee", "ST2"));
        WriteTo(host, LOGREC_HOST_END, HostEnd(At(1997, 1, 5, 12, 0), 1));
        // No info record follows, so this session has neither a USER nor a STATION line.
        WriteTo(host, LOGREC_HOST_START, TimeText(At(1997, 1, 6, 13, 0), "Network"));
        // Index 12 lies outside the table of reasons; the writer puts "-" in its place.
        WriteTo(host, LOGREC_HOST_END, HostEnd(At(1997, 1, 6, 13, 45), 12));
    }

    // Goes round the writer to place lines that LogStat would not produce. The old content is read
    // in full before WriteFile opens and truncates the file, because arguments are evaluated
    // before the call.
    void AppendRaw(UINT extension, const std::string& text)
    {
        const std::string path = PersonalLog(extension);
        WriteFile(path, ReadFile(path) + text);
    }

    // Returns m_record itself, which is already current, so a test can still change a field before
    // it calls a builder. UseRecord clears the record, so the path and switches have to be set
    // after it.
    tagLOGREPORT& Report(BYTE kind, const char* start, const char* end, bool switches)
    {
        tagLOGREPORT& record = UseRecord(kind, start, end);
        Put(record.szReportPath, Windows("report.txt").c_str());
        for (int& on : record.nSwitches)
            on = switches ? 1 : 0;
        return record;
    }

    // List and table have an export of their own on each side. The two data forms share one
    // export, which takes the format as its second argument, so both land in the default case.
    static int Build(bool host, int format, HWND dialog)
    {
        switch (format) {
        case LOGFORMAT_LIST: return host ? CreateHostList(dialog) : CreateRemoteList(dialog);
        case LOGFORMAT_TABLE: return host ? CreateHostTab(dialog) : CreateRemoteTab(dialog);
        default: return host ? CreateHostData(dialog, format) : CreateRemoteData(dialog, format);
        }
    }
};

TEST_F(ReportsTest, EveryFormOfBothSidesMatchesItsGoldenFile)
{
    struct Range {
        const char* name;
        const char* start;
        const char* end;
        bool switches;
    };
    const Range ranges[] = {
        {"on", "19960101", "19971231", true},   // every session, every column
        {"off", "19970101", "19970131", false}, // January 1997, no column
        {"none", "20000101", "20001231", true}, // nothing in range
    };
    // Indexed by the LOGFORMAT value in the loop below, so the order here must follow those
    // constants. A new format needs a name here as well as a new loop bound.
    const char* forms[] = {"list", "table", "quoted", "fixed"};
    // The variable's presence is enough, even with an empty value. The golden file is then
    // overwritten before the comparison, so such a run checks nothing beyond the return code; read
    // the changed files before keeping them.
    const bool update = std::getenv("VL_UPDATE_GOLDEN") != nullptr;
    for (const bool host : {true, false}) {
        for (int format = LOGFORMAT_LIST; format <= LOGFORMAT_DATA_FIXED; ++format) {
            for (const Range& range : ranges) {
                // The host side as a list over the first range gives "host_list_on.txt".
                const std::string name = std::string(host ? "host_" : "remote_") + forms[format] + "_" + range.name + ".txt";
                Report(host ? LOGKIND_HOST : LOGKIND_REMOTE, range.start, range.end, range.switches);
                // The test stops here on failure, since report.txt may still hold the form built
                // in the previous round. An empty range also has to return LOG_OK.
                ASSERT_EQ(Build(host, format, VlresWindow()), LOG_OK) << name;
                const std::string golden = std::string(ACTLOG_GOLDEN_DIR) + "/" + name;
                if (update)
                    WriteFile(golden, ReadFile(Host("report.txt")));
                EXPECT_EQ(ReadFile(Host("report.txt")), ReadFile(golden)) << name;
            }
        }
    }
}

TEST_F(ReportsTest, ArchiveKindsReadTheArchives)
{
    // The same content under the archive names must give the same report, so the golden files of
    // the live logs serve again. Renaming also takes the live logs away, so a builder that ignored
    // the record's kind could not find its input.
    std::filesystem::rename(PersonalLog(IDS_LOG_EXT_HOST), PersonalLog(IDS_LOG_EXT_HOST_ARCHIVE));
    std::filesystem::rename(PersonalLog(IDS_LOG_EXT_REMOTE), PersonalLog(IDS_LOG_EXT_REMOTE_ARCHIVE));
    Report(LOGKIND_HOST_ARCHIVE, "19960101", "19971231", true);
    ASSERT_EQ(CreateHostData(VlresWindow(), LOGFORMAT_DATA_FIXED), LOG_OK);
    EXPECT_EQ(ReadFile(Host("report.txt")), ReadFile(std::string(ACTLOG_GOLDEN_DIR) + "/host_fixed_on.txt"));
    Report(LOGKIND_REMOTE_ARCHIVE, "19960101", "19971231", true);
    ASSERT_EQ(CreateRemoteTab(VlresWindow()), LOG_OK);
    EXPECT_EQ(ReadFile(Host("report.txt")), ReadFile(std::string(ACTLOG_GOLDEN_DIR) + "/remote_table_on.txt"));
}

TEST_F(ReportsTest, ARemoteListShowsDetailBlocksWithTheirCount)
{
    // One day as the range leaves just the first remote session; the others start on January 6 and
    // February 1.
    Report(LOGKIND_REMOTE, "19970105", "19970105", false);
    // nSwitches counts from LOGSW_FIRST, hence the subtraction. The other columns stay off.
    m_record.nSwitches[LOGSW_DETAILS - LOGSW_FIRST] = 1;
    ASSERT_EQ(CreateRemoteList(VlresWindow()), LOG_OK);
    const std::string report = ReadFile(Host("report.txt"));
    // 10:20 is the start of the first detail block and 10:31 the end of the second, so the two
    // searches together show that both blocks were listed.
    EXPECT_NE(report.find("       Details:\r\n       START         01/05/97 10:20 AM\r\n"), std::string::npos);
    EXPECT_NE(report.find("       END           01/05/97 10:31 AM\r\n"), std::string::npos);
    EXPECT_NE(report.find("Sessions: 1\r\nDetail blocks: 2\r\n"), std::string::npos);
}

TEST_F(ReportsTest, AReportPathNamingALogIsRefusedBeforeAnythingIsMade)
{
    const std::string hostLog = ReadFile(PersonalLog(IDS_LOG_EXT_HOST));
    // The archive does not exist in this test, and its path is given in capitals. The refusal
    // therefore has to work on the name, without regard to case and without a file to look at.
    std::string upper = PersonalLogWindows(IDS_LOG_EXT_HOST_ARCHIVE);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string personal = PersonalLogWindows(IDS_LOG_EXT_HOST);
    const size_t slash = personal.rfind('\\');
    // Leaves the log's folder and enters it again, as in X\LOGS\..\LOGS\name: another spelling of
    // the same file, which a plain comparison of strings would miss.
    const std::string viaParent = personal.substr(0, slash) + "\\..\\" +
                                  std::filesystem::path(PersonalLog(IDS_LOG_EXT_HOST)).parent_path().filename().string() +
                                  personal.substr(slash);
    // The record is of the host kind throughout, yet the remote log and the host archive are
    // refused as well: a report may not replace a log that it does not read.
    for (const std::string& path : {personal, viaParent, upper, PersonalLogWindows(IDS_LOG_EXT_REMOTE)}) {
        tagLOGREPORT& record = Report(LOGKIND_HOST, "19960101", "19971231", true);
        Put(record.szReportPath, path.c_str());
        EXPECT_EQ(CreateHostList(VlresWindow()), LOG_PATH_IS_LOG) << path;
        EXPECT_EQ(CreateRemoteData(VlresWindow(), LOGFORMAT_DATA_QUOTED), LOG_PATH_IS_LOG) << path;
    }
    EXPECT_EQ(ReadFile(PersonalLog(IDS_LOG_EXT_HOST)), hostLog);
    EXPECT_FALSE(std::filesystem::exists(PersonalLog(IDS_LOG_EXT_HOST_ARCHIVE)));
}

TEST_F(ReportsTest, AMissingLogIsReportedAndTheOldReportKept)
{
    WriteFile(Host("report.txt"), "the old report");
    std::filesystem::remove(PersonalLog(IDS_LOG_EXT_REMOTE));
    Report(LOGKIND_REMOTE, "19960101", "19971231", true);
    // Must come before the build. The box is modal, and this is what presses OK; it also clears
    // the records of earlier boxes, so the count below starts at zero.
    AnswerBoxes();
    EXPECT_EQ(CreateRemoteTab(VlresWindow()), LOG_MISSING);
    const auto boxes = vl::user::MessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, PersonalLogWindows(IDS_LOG_EXT_REMOTE));
    EXPECT_EQ(boxes[0].icon, static_cast<UINT>(MB_ICONSTOP));
    // The log has to be found before the report is opened for writing, or the old report would
    // already be truncated.
    EXPECT_EQ(ReadFile(Host("report.txt")), "the old report");
}

TEST_F(ReportsTest, BuildersRefuseWithoutRecordWindowOrReportDirectory)
{
    SetCurrentLogReport(nullptr);
    // A missing current record is answered with LOG_NO_MEMORY, even though the window is valid.
    EXPECT_EQ(CreateHostTab(VlresWindow()), LOG_NO_MEMORY);
    Report(LOGKIND_HOST, "19960101", "19971231", true);
    EXPECT_EQ(CreateRemoteList(nullptr), LOG_NO_WINDOW);
    EXPECT_EQ(CreateHostList(nullptr), LOG_NO_WINDOW);
    EXPECT_FALSE(std::filesystem::exists(Host("report.txt")));
    // Changes the record that is still current. The builder does not create the missing directory.
    Put(m_record.szReportPath, Windows("no such dir\\report.txt").c_str());
    EXPECT_EQ(CreateHostList(VlresWindow()), LOG_NOT_CREATED);
}

} // namespace
} // namespace actlog::test
