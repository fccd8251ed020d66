// Print jobs: what a job leaves in the spool directory, through the document calls and
// through the old escapes, and how the abort procedure and aborting end a job.
#include "PrintFixture.h"

#include "gdi/Png.h"

#include <cstring>
#include <vector>

namespace test {
namespace {

// Stops at the first pixel that is not white, so a page holding nothing but white counts as blank.
bool HasInk(const vl::gdi::Surface& page)
{
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (page.At(x, y) != vl::gdi::ToPixel(RGB(255, 255, 255)))
                return true;
    return false;
}

// Builds the input of the PASSTHROUGH escape: a 16-bit count in native byte order, then that many
// bytes. Five data bytes give a record of seven. The count is copied bytewise because a char
// buffer need not be aligned for a WORD.
std::vector<char> Record(const char* bytes, WORD count)
{
    std::vector<char> record(2 + count);
    std::memcpy(record.data(), &count, 2);
    std::memcpy(record.data() + 2, bytes, count);
    return record;
}

TEST_F(PrintTest, AJobWritesAPngPerPageAndATranscriptOfItsText)
{
    HDC dc = TextPrinter();
    ASSERT_TRUE(dc);
    DOCINFOA info{sizeof info, "Report", nullptr, nullptr, 0};
    ASSERT_EQ(StartDocA(dc, &info), 1);
    EXPECT_EQ(StartPage(dc), 1);
    EXPECT_TRUE(TextOutA(dc, 4, 0, "Hello \"you\"\t\\", 13));
    // The page is still open here, so neither its number nor its text is in the transcript yet;
    // EndPage adds both.
    EXPECT_EQ(Spooled("job1.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\ndocument \"Report\"\n");
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_EQ(StartPage(dc), 1);
    RECT r{10, 20, 400, 60};
    // Without DT_SINGLELINE the newline breaks the text, and each line becomes a transcript entry
    // of its own, the second one line height further down.
    DrawTextA(dc, "two\nlines", -1, &r, 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_TRUE(DeleteDC(dc));

    // Measured on a separate DC because the job's DC is already deleted. Taking the height from
    // the metrics keeps the expected position of "lines" right for whatever font the printer
    // selects.
    const int lineHeight = [] {
        HDC probe = CreateDCA("TEXTPRN", "Text Printer", "LPT1:", nullptr);
        TEXTMETRICA tm{};
        GetTextMetricsA(probe, &tm);
        DeleteDC(probe);
        return static_cast<int>(tm.tmHeight);
    }();
    EXPECT_EQ(Spooled("job1.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\n"
                                   "document \"Report\"\n"
                                   "page 1\n"
                                   "text 4 0 \"Hello \\\"you\\\"\\t\\\\\"\n"
                                   "page 2\n"
                                   "text 10 20 \"two\"\n"
                                   "text 10 " + std::to_string(20 + lineHeight) + " \"lines\"\n"
                                   "end\n");
    for (const char* page : {"job1-page1.png", "job1-page2.png"}) {
        const std::shared_ptr<vl::gdi::Surface> png = vl::gdi::ReadPng(m_spool + "/" + page);
        ASSERT_TRUE(png) << page;
        // The same size a printer DC reports as HORZRES and VERTRES when it is created without a
        // DEVMODE.
        EXPECT_EQ(png->Width(), 850);
        EXPECT_EQ(png->Height(), 1100);
        EXPECT_TRUE(HasInk(*png)) << page;
    }
    EXPECT_FALSE(Exists("job1-page3.png"));
}

TEST_F(PrintTest, EscapesStartPagesPassDataThroughAndDropAnEmptyLastFrame)
{
    HDC dc = TextPrinter();
    ASSERT_TRUE(dc);
    const char name[] = "Escaped";
    // The length leaves out the terminating zero. No StartPage follows in this test: with the
    // escapes, the first output opens the page.
    EXPECT_EQ(Escape(dc, STARTDOC, sizeof name - 1, name, nullptr), 1);
    const std::vector<char> record = Record("AT\r\n\x01", 5);
    // The result counts the data bytes only, 5, not the 7 bytes handed over with the count in
    // front.
    EXPECT_EQ(Escape(dc, PASSTHROUGH, static_cast<int>(record.size()), record.data(), nullptr), 5);
    // Three bytes hold the count and a single data byte, while the count still says 5. The call is
    // refused whole, so the transcript below has just one passthrough line.
    EXPECT_EQ(Escape(dc, PASSTHROUGH, 3, record.data(), nullptr), SP_ERROR);  // the count runs past the data
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    TextOutA(dc, 4, 30, "second", 6);
    // This ends page 2 and leaves an empty frame behind it. ENDDOC drops that frame, so the
    // transcript goes straight from the text to "end" and there is no third image.
    EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(dc);
    EXPECT_EQ(Spooled("job1.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\n"
                                   "document \"Escaped\"\n"
                                   "page 1\n"
                                   "passthrough \"AT\\r\\n\\x01\"\n"
                                   "page 2\n"
                                   "text 4 30 \"second\"\n"
                                   "end\n");
    EXPECT_TRUE(Exists("job1-page2.png"));
    EXPECT_FALSE(Exists("job1-page3.png"));
}

TEST_F(PrintTest, QueryEscSupportNamesTheEscapesOfAPrinterOnly)
{
    HDC printer = TextPrinter();
    HDC memory = CreateCompatibleDC(nullptr);
    struct Case {
        int escape;
        int supported;
    };
    const Case cases[] = {{NEWFRAME, 1}, {ABORTDOC, 1}, {QUERYESCSUPPORT, 1}, {SETABORTPROC, 1},
                          {STARTDOC, 1}, {ENDDOC, 1},   {PASSTHROUGH, 1},     {4096, 0}};
    for (const Case& c : cases) {
        // QUERYESCSUPPORT reads the number of the escape in question from the input data, so the
        // address of the int is passed as a character pointer.
        const char* asked = reinterpret_cast<const char*>(&c.escape);
        EXPECT_EQ(Escape(printer, QUERYESCSUPPORT, sizeof(int), asked, nullptr), c.supported) << c.escape;
        // A memory DC answers 0 even for the escapes the printer DC supports.
        EXPECT_EQ(Escape(memory, QUERYESCSUPPORT, sizeof(int), asked, nullptr), 0) << c.escape;
    }
    DOCINFOA info{sizeof info, "x", nullptr, nullptr, 0};
    EXPECT_EQ(StartDocA(memory, &info), SP_ERROR);
    EXPECT_EQ(EndPage(printer), SP_ERROR);  // no job
    DeleteDC(memory);
    DeleteDC(printer);
    // The handle was deleted just above, so this fails for another reason than the memory DC did,
    // and the last error tells the two apart.
    EXPECT_EQ(StartDocA(printer, &info), SP_ERROR);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// The callback receives only the DC and a code, so the count and the limit have to be globals. A
// test that installs it must set both before its job starts.
int g_abortCalls = 0;
int g_abortAfter = 0;
BOOL CALLBACK CountingAbortProc(HDC, int code)
{
    EXPECT_EQ(code, 0);
    // Answers TRUE until the call numbered g_abortAfter. With a limit of 2, the first call gives 1
    // < 2 and the job goes on; the second gives 2 < 2 and the job is aborted.
    return ++g_abortCalls < g_abortAfter;
}

TEST_F(PrintTest, TheAbortProcedureRunsBetweenPagesAndCanEndTheJob)
{
    g_abortCalls = 0;
    g_abortAfter = 2;
    HDC dc = TextPrinter();
    EXPECT_EQ(Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(&CountingAbortProc), nullptr), 1);
    DOCINFOA info{sizeof info, "Long", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    StartPage(dc);
    TextOutA(dc, 0, 0, "one", 3);
    EXPECT_GT(EndPage(dc), 0);
    // The procedure has run once for the one finished page.
    EXPECT_EQ(g_abortCalls, 1);
    StartPage(dc);
    TextOutA(dc, 0, 0, "two", 3);
    // The second call of the procedure returns FALSE, which ends the job inside EndPage. EndDoc
    // then finds no job, and the transcript closes with "aborted" instead of "end", though page 2
    // and its text are still listed.
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_EQ(g_abortCalls, 2);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(Spooled("job1.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\n"
                                   "document \"Long\"\npage 1\ntext 0 0 \"one\"\npage 2\ntext 0 0 \"two\"\naborted\n");

    // The next job on the same DC takes the next number and can be aborted itself.
    ASSERT_EQ(StartDocA(dc, &info), 2);
    // This page is never ended, so AbortDoc discards it: the transcript names neither a page nor
    // the text, and no image is written.
    TextOutA(dc, 0, 0, "gone", 4);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_EQ(Spooled("job2.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\n"
                                   "document \"Long\"\naborted\n");
    EXPECT_FALSE(Exists("job2-page1.png"));
    DeleteDC(dc);
}

TEST_F(PrintTest, DeletingThePrinterDcAbortsItsJobAndJobsInParallelGetTheirOwnNumbers)
{
    HDC first = TextPrinter();
    HDC second = TextPrinter();
    DOCINFOA a{sizeof a, "A", nullptr, nullptr, 0};
    DOCINFOA b{sizeof b, "B", nullptr, nullptr, 0};
    EXPECT_EQ(StartDocA(first, &a), 1);
    EXPECT_EQ(StartDocA(second, &b), 2);
    // The refused call uses up no number and leaves the running job intact, as the transcript of
    // job 1 shows.
    EXPECT_EQ(StartDocA(first, &a), SP_ERROR);  // one job at a time on a DC
    EXPECT_GT(EndDoc(second), 0);
    // Job 1 is still open, and deleting its DC closes the transcript as aborted. Job 2 ended
    // earlier on its own DC and is not touched.
    DeleteDC(first);
    EXPECT_EQ(Spooled("job1.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\ndocument \"A\"\naborted\n");
    EXPECT_EQ(Spooled("job2.txt"), "printer \"Text Printer\" driver \"TEXTPRN\" port \"LPT1:\"\ndocument \"B\"\nend\n");
    DeleteDC(second);
}

} // namespace
} // namespace test
