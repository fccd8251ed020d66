// The lines each record type becomes, byte for byte, and what callers cannot do to them.
#include "actlog/support/LogFixture.h"

#include "LogFiles.h"

#include <filesystem>
#include <functional>

namespace actlog::test {
namespace {

// The tests call LogStat through Write, or AppendLogRecord directly where they need their own word
// table, a null argument or a failure code. The result is read back from "log" in the test's
// directory and compared as bytes.
class WriterTest : public LogTest {};

// Computed before the fixture sets TZ, which does no harm: At goes through timegm and does not
// depend on the local zone. The stamps in the log match because the tests run in UTC.
const LOGTIME kStart = At(1997, 1, 5, 10, 15);
const LOGTIME kEnd = At(1997, 1, 5, 23, 59);

TEST_F(WriterTest, EachRecordTypeWritesItsExactLines)
{
    const tagLOGTIMETEXT started = TimeText(kStart, "host name");
    const tagLOGTIMETEXT ended = TimeText(kEnd, "Completed");
    const tagLOGTIMETEXT hostNoText = TimeText(kStart, "");
    const tagLOGTEXTPAIR pair = TextPair("24 chars of the first...", "second text");
    const tagLOGHOSTEND hostEnd = HostEnd(kEnd, 1);
    // The record is untyped because each type has its own struct; the type must name the struct
    // that the pointer really leads to.
    struct Case {
        UINT type;
        const void* record;
        const char* lines;
    };
    // Category and keyword each fill ten columns and a blank, so a value starts at offset 22. The
    // end records write their RESULT or REASON line before END. An empty connection text leaves
    // out the whole CONNECT line.
    const Case cases[] = {
        {LOGREC_REMOTE_START, &started,
         "REMOTE     START      19970105 1015\r\nREMOTE     HOSTNAME   host name\r\n"},
        {LOGREC_REMOTE_INFO, &pair,
         "REMOTE     USER       24 chars of the first...\r\nREMOTE     STATION    second text\r\n"},
        {LOGREC_REMOTE_END, &ended, "REMOTE     RESULT     Completed\r\nREMOTE     END        19970105 2359\r\n"},
        {LOGREC_HOST_START, &started, "HOST       START      19970105 1015\r\nHOST       CONNECT    host name\r\n"},
        {LOGREC_HOST_START, &hostNoText, "HOST       START      19970105 1015\r\n"},
        {LOGREC_HOST_INFO, &pair,
         "HOST       USER       24 chars of the first...\r\nHOST       STATION    second text\r\n"},
        {LOGREC_HOST_END, &hostEnd, "HOST       REASON     Caller hung up\r\nHOST       END        19970105 2359\r\n"},
    };
    for (const Case& c : cases) {
        // The writer appends, so without this the lines of earlier cases would still be in the
        // file.
        std::filesystem::remove(Host("log"));
        EXPECT_EQ(AppendLogRecord(Windows("log").c_str(), c.type, c.record, s_words), LOG_OK);
        EXPECT_EQ(ReadFile(Host("log")), c.lines) << "type " << c.type;
    }
}

TEST_F(WriterTest, DetailRecordWritesSevenLinesWithValuesOfForty)
{
    Write("log", LOGREC_DETAIL, Detail(kStart, kEnd, "C:\\DATA\\REPORT.DOC", 123456, 0, 0, 3));
    const std::string forty(40, ' ');
    // Builds an expected line: the keyword is padded to 11 characters and the value padded or cut
    // to 40. "START" gets six blanks.
    auto line = [&](const char* keyword, std::string value) {
        value.resize(40, ' ');
        return std::string("DETAIL     ") + keyword + std::string(11 - std::strlen(keyword), ' ') + value + "\r\n";
    };
    EXPECT_EQ(ReadFile(Host("log")), line("START", "19970105 1015") + line("ACTION", "Send") + line("SUCCESS", "No") +
                                         line("FILE", "C:\\DATA\\REPORT.DOC") + line("BYTES", "123456") +
                                         line("STATUS", "Skipped") + line("END", "19970105 2359"));

    std::filesystem::remove(Host("log"));
    const std::string longText(80, 'x');
    // The other end of the tables: action 8 and status 0 are valid, and a negative number keeps
    // its sign. The file text has 80 characters, twice what its column takes.
    Write("log", LOGREC_DETAIL, Detail(kStart, kEnd, longText.c_str(), -5, 1, 8, 0));
    const std::string text = ReadFile(Host("log"));
    EXPECT_NE(text.find(line("ACTION", "Other")), std::string::npos);
    EXPECT_NE(text.find(line("SUCCESS", "Yes")), std::string::npos);
    EXPECT_NE(text.find(line("FILE", std::string(40, 'x'))), std::string::npos) << "cut to 40";
    EXPECT_NE(text.find(line("BYTES", "-5")), std::string::npos);
    EXPECT_NE(text.find(line("STATUS", "Completed")), std::string::npos);
}

TEST_F(WriterTest, ControlCharactersInCallerTextsBecomeBlanks)
{
    // Each control character becomes one blank, so CR LF leaves two. Left as it was, the line
    // break would start a new line that a reader takes for the END of the session.
    Write("log", LOGREC_REMOTE_START, TimeText(kStart, "evil\r\nREMOTE     END        19970105 2359\x01\x7f"));
    Write("log", LOGREC_HOST_INFO, TextPair("a\tb\nc", "d\re"));
    Write("log", LOGREC_DETAIL, Detail(kStart, kEnd, "f\ng", 1, 0, 0, 0));
    const std::string expected = "REMOTE     START      19970105 1015\r\n"
                                 "REMOTE     HOSTNAME   evil  REMOTE     END        19970105 2359  \r\n"
                                 "HOST       USER       a b c\r\n"
                                 "HOST       STATION    d e\r\n";
    // The detail lines come after this part, so the comparison covers just the beginning; the next
    // check looks for the FILE line.
    EXPECT_EQ(ReadFile(Host("log")).substr(0, expected.size()), expected);
    EXPECT_NE(ReadFile(Host("log")).find("DETAIL     FILE       f g"), std::string::npos);
}

TEST_F(WriterTest, TextsAreReadWithinTheirFields)
{
    tagLOGTEXTPAIR pair;
    // The fields hold 25 and 256 bytes. Without a NUL the first text must stop at 25, although the
    // next byte in memory is an "A" too.
    std::memset(&pair, 'A', sizeof pair);  // no NUL anywhere
    // Marks the last byte of the record, to show that a full field is read to its very end.
    pair.szText2[sizeof pair.szText2 - 1] = 'B';
    Write("log", LOGREC_REMOTE_INFO, pair);
    EXPECT_EQ(ReadFile(Host("log")), "REMOTE     USER       " + std::string(25, 'A') + "\r\nREMOTE     STATION    " +
                                         std::string(255, 'A') + "B\r\n");
}

TEST_F(WriterTest, IndexOutsideItsTableWritesTheNeutralWord)
{
    // One index past the table and one below it. The END line is written all the same, so the
    // session still gets closed.
    Write("log", LOGREC_HOST_END, HostEnd(kEnd, 10));
    Write("log", LOGREC_HOST_END, HostEnd(kEnd, -1));
    const std::string text = ReadFile(Host("log"));
    EXPECT_EQ(text, "HOST       REASON     -\r\nHOST       END        19970105 2359\r\n"
                    "HOST       REASON     -\r\nHOST       END        19970105 2359\r\n");

    std::filesystem::remove(Host("log"));
    // 9 and 4 come right after action 8 and status 3, which the detail test above uses as valid.
    // The blanks searched for after "-" are the padding of detail values.
    Write("log", LOGREC_DETAIL, Detail(kStart, kEnd, "", 0, 0, 9, 4));
    const std::string detail = ReadFile(Host("log"));
    EXPECT_NE(detail.find("DETAIL     ACTION     -   "), std::string::npos);
    EXPECT_NE(detail.find("DETAIL     STATUS     -   "), std::string::npos);
}

TEST_F(WriterTest, TimeThatCannotBeConvertedIsWrittenAsZeros)
{
    // The zeros keep the shape of a stamp, eight digits, a blank and four digits, so the columns
    // do not shift.
    Write("log", LOGREC_HOST_START, TimeText(-1, ""));
    EXPECT_EQ(ReadFile(Host("log")), "HOST       START      00000000 0000\r\n");
}

TEST_F(WriterTest, TypeAboveSixCreatesTheFileAndWritesNothing)
{
    const tagLOGDETAIL record = Detail(kStart, kEnd, "x", 1, 1, 1, 1);
    // 0x1007 has 7 as its low byte, so the high bits do not turn it into a valid type. The call
    // still reports LOG_OK.
    for (const UINT type : {7u, 0xFFu, 0x1007u}) {
        std::filesystem::remove(Host("log"));
        EXPECT_EQ(AppendLogRecord(Windows("log").c_str(), type, &record, s_words), LOG_OK) << type;
        EXPECT_TRUE(std::filesystem::exists(Host("log"))) << type;
        EXPECT_EQ(ReadFile(Host("log")), "") << type;
    }
    // Only the low byte counts: 0x103 is a host start.
    Write("log", 0x103, TimeText(kStart, ""));
    // The last round of the loop left the file empty, so this line comes from the 0x103 record
    // alone.
    EXPECT_EQ(ReadFile(Host("log")), "HOST       START      19970105 1015\r\n");
}

TEST_F(WriterTest, AppendsToTheEndOfAnExistingLog)
{
    WriteFile(Host("log"), "earlier line\r\n");
    Write("log", LOGREC_HOST_START, TimeText(kStart, ""));
    EXPECT_EQ(ReadFile(Host("log")), "earlier line\r\nHOST       START      19970105 1015\r\n");
}

TEST_F(WriterTest, WordsLongerThanTheirColumnAreCut)
{
    // A copy, because s_words is shared by the tests of the suite and must stay as loaded.
    tagLOGWORDS words = s_words;
    std::strcpy(words.Words[IDS_LOGW_HOST - IDS_LOG_WORDS_FIRST], "HOSTCATEGORYWORD");
    std::strcpy(words.Words[IDS_LOGW_SESSION_START - IDS_LOG_WORDS_FIRST], "STARTKEYWORD");
    const tagLOGTIMETEXT record = TimeText(kStart, "");
    ASSERT_EQ(AppendLogRecord(Windows("log").c_str(), LOGREC_HOST_START, &record, words), LOG_OK);
    // Sixteen and twelve letters are each cut to ten with one blank after them, so the value still
    // starts at offset 22.
    EXPECT_EQ(ReadFile(Host("log")), "HOSTCATEGO STARTKEYWO 19970105 1015\r\n");
}

TEST_F(WriterTest, FailuresWriteNothing)
{
    const tagLOGTIMETEXT record = TimeText(kStart, "x");
    EXPECT_EQ(AppendLogRecord(nullptr, LOGREC_HOST_START, &record, s_words), LOG_FAILED);
    EXPECT_EQ(AppendLogRecord(Windows("log").c_str(), LOGREC_HOST_START, nullptr, s_words), LOG_FAILED);
    EXPECT_EQ(AppendLogRecord(Windows("missing\\log").c_str(), LOGREC_HOST_START, &record, s_words), LOG_FAILED);
    // Covers the null record above, which was given this very path: the refusal has to come before
    // the file is created.
    EXPECT_FALSE(std::filesystem::exists(Host("log")));
    // A write that does not go through whole is a failure.
    EXPECT_FALSE(AppendOnce("/dev/full", "line\r\n"));
}

} // namespace
} // namespace actlog::test
