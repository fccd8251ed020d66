/*
 * Checks the string class operation by operation, comparing its text, length or search position
 * with a fixed expected value. Many cases are boundaries: null pointers, empty strings, positions
 * outside the text, and arguments that point into the string being changed. Tables hold results
 * computed while the table is built, and a loop then compares them. The allocation test instead
 * stores functions, since each must run with a failure already armed.
 */
#include "afx/afx.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CString, ConstructionAndAssignment)
{
    EXPECT_STREQ(CString(), "");
    // The cast picks the string pointer overload; null text gives an empty string.
    EXPECT_STREQ(CString((LPCSTR)NULL), "");
    EXPECT_STREQ(CString('x', 3), "xxx");
    EXPECT_STREQ(CString('x', 0), "");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString("abc").GetLength(), 3);

    CString s = "first";
    CString copy = s;
    // The copy was made before this assignment and must keep "first", whether or not the two
    // strings shared storage until now.
    s = "second";
    EXPECT_STREQ(copy, "first");
    s = 'c';
    EXPECT_STREQ(s, "c");
    // Self-assignment must not release the text before it has been read.
    s = s;
    EXPECT_STREQ(s, "c");
    s = (LPCSTR)NULL;
    EXPECT_TRUE(s.IsEmpty());
    copy.Empty();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(CString, ConcatenationAcceptsItsOwnText)
{
    CString s = "ab";
    // The source is the string's own text, so growing must not release the old buffer before its
    // characters are copied.
    s += s;
    EXPECT_STREQ(s, "abab");
    // The pointer skips two characters of "abab", so "ab" from inside the string is appended to
    // it.
    s += (LPCSTR)s + 2;
    EXPECT_STREQ(s, "ababab");
    s += 'c';
    s += (LPCSTR)NULL;
    EXPECT_STREQ(s, "abababc");

    const CString x = "x";
    EXPECT_STREQ(x + x, "xx");
    EXPECT_STREQ(x + 'y', "xy");
    EXPECT_STREQ('y' + x, "yx");
    EXPECT_STREQ(x + "z", "xz");
    EXPECT_STREQ("z" + x, "zx");
}

TEST(CString, ComparisonsInBothOrders)
{
    const CString b = "b";
    EXPECT_TRUE(b == "b");
    EXPECT_TRUE("b" == b);
    EXPECT_TRUE(b == CString("b"));
    EXPECT_TRUE(b != "B");
    EXPECT_TRUE("a" < b);
    EXPECT_TRUE(b > "a");
    EXPECT_TRUE(b <= "b");
    EXPECT_TRUE("c" >= b);
    EXPECT_TRUE(CString("B") < b);  // byte order: capitals first
    EXPECT_LT(b.Compare("c"), 0);
    // Null compares like an empty string, so "b" is greater.
    EXPECT_GT(b.Compare(NULL), 0);
}

TEST(CString, CaseAndCollationFollowThePlatform)
{
    EXPECT_EQ(CString("\xE9t\xE9").CompareNoCase("\xC9T\xC9"), 0);  // cp1252 accented letters
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    EXPECT_LT(CString("a").Collate("B"), 0);   // linguistic: a before B
    // 'a' is 0x61 and 'B' is 0x42, so a plain byte comparison puts 'a' last, unlike the two calls
    // above.
    EXPECT_GT(CString("a").Compare("B"), 0);   // bytes: B before a
    EXPECT_GT(CString("x").Collate(NULL), 0);

    CString s = "Mixed \xE9\xC9 1";
    s.MakeUpper();
    EXPECT_STREQ(s, "MIXED \xC9\xC9 1");
    s.MakeLower();
    EXPECT_STREQ(s, "mixed \xE9\xE9 1");
    CString empty;
    empty.MakeUpper();
    empty.MakeLower();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, ExtractionCutsToTheString)
{
    const CString s = "hello world";
    // Positions and counts outside the 11 characters are cut, not refused: Mid(-2, 3) starts at 0
    // and still takes three, while Mid(8, 99) stops at the end with "rld". SpanIncluding("leh")
    // treats its argument as a set and stops at the first 'o', giving "hell".
    const struct {
        CString got;
        const char* expected;
    } cases[] = {
        {s.Mid(6), "world"},       {s.Mid(6, 3), "wor"},    {s.Mid(-2, 3), "hel"},
        {s.Mid(20), ""},           {s.Mid(8, 99), "rld"},   {s.Mid(3, -1), ""},
        {s.Left(5), "hello"},      {s.Left(99), "hello world"}, {s.Left(-1), ""},
        {s.Right(5), "world"},     {s.Right(99), "hello world"}, {s.Right(0), ""},
        {s.SpanIncluding("leh"), "hell"}, {s.SpanExcluding(" "), "hello"},
        {s.SpanExcluding("xyz"), "hello world"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.got, c.expected);
}

TEST(CString, SearchGivesZeroBasedPositions)
{
    const CString s = "a.b.c";
    // The terminating zero is not part of the text, so searching for it gives -1, while an empty
    // search text matches at 0. FindOneOf("cb") gives 2 because 'b' comes first in the string; the
    // order inside the set does not count.
    const struct {
        int got;
        int expected;
    } cases[] = {
        {s.Find('.'), 1},        {s.Find('x'), -1},         {s.Find('\0'), -1},
        {s.Find("b.c"), 2},      {s.Find("c."), -1},        {s.Find(""), 0},
        {s.ReverseFind('.'), 3}, {s.ReverseFind('x'), -1},  {s.FindOneOf("cb"), 2},
        {s.FindOneOf("xyz"), -1}, {CString().Find('a'), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(CString, InPlaceEdits)
{
    CString s = " \t padded \r\n";
    // Trimming takes tabs, carriage returns and line feeds as well as spaces, and leaves the other
    // end alone.
    s.TrimRight();
    EXPECT_STREQ(s, " \t padded");
    s.TrimLeft();
    EXPECT_STREQ(s, "padded");
    s.MakeReverse();
    EXPECT_STREQ(s, "deddap");
    s.SetAt(0, 'D');
    EXPECT_EQ(s.GetAt(0), 'D');
    EXPECT_EQ(s[1], 'e');

    CString blank = "   ";
    blank.TrimLeft();
    EXPECT_TRUE(blank.IsEmpty());
    CString empty;
    empty.TrimRight();
    empty.TrimLeft();
    empty.MakeReverse();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, FormatUsesPrintfRules)
{
    CString s = "self";
    // The string is both target and argument, so the old "self" must stay readable until the new
    // text is complete.
    s.Format("%s-%03d-%x-%c", (LPCSTR)s, 7, 255u, 'z');
    EXPECT_STREQ(s, "self-007-ff-z");
    s.Format("%s", "");
    EXPECT_TRUE(s.IsEmpty());
    const CString long_text('q', 5000);
    s.Format("[%s]", (LPCSTR)long_text);
    // 5000 characters and two brackets; the result must not be cut to some fixed buffer size.
    EXPECT_EQ(s.GetLength(), 5002);
}

TEST(CString, BufferAccessSetsTheLength)
{
    CString s = "abc";
    // Asks for room for 10 characters and keeps the present text; the 8 written below fit with
    // their terminator.
    LPSTR p = s.GetBuffer(10);
    EXPECT_STREQ(p, "abc");
    std::strcpy(p, "abcdefgh");
    // Without an argument the length is measured up to the terminator that strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 8);
    s.GetBuffer(0);
    // An explicit length cuts the text: "abcdefgh" becomes "ab".
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "ab");
    s.FreeExtra();
    EXPECT_STREQ(s, "ab");

    CString fresh;
    std::strcpy(fresh.GetBuffer(0), "");
    fresh.ReleaseBuffer();
    EXPECT_TRUE(fresh.IsEmpty());
    // This call sets the length to 4 at once, so the four bytes copied without a terminator still
    // read as "wxyz".
    p = fresh.GetBufferSetLength(4);
    std::memcpy(p, "wxyz", 4);
    EXPECT_STREQ(fresh, "wxyz");
    // A length past the buffer is cut to it.
    fresh.ReleaseBuffer(100);
    EXPECT_EQ(fresh.GetLength(), 4);

    CString never;
    // Both calls must also work on a string that never handed out a buffer.
    never.ReleaseBuffer();
    never.FreeExtra();
    EXPECT_TRUE(never.IsEmpty());
}

TEST(CString, FailedAllocationKeepsTheValue)
{
    const struct {
        const char* what;
        void (*grow)(CString&);
    } cases[] = {
        {"+=", [](CString& s) { s += "more"; }},
        {"=", [](CString& s) { s = "a longer text"; }},
        {"+", [](CString& s) { s = s + "more"; }},
        {"GetBuffer", [](CString& s) { s.GetBuffer(100); }},
        {"Format", [](CString& s) { s.Format("%s%s", "long enough", "!"); }},
        {"FreeExtra", [](CString& s) { s.FreeExtra(); }},
    };
    for (const auto& c : cases) {
        CString s = "keep";
        s.GetBuffer(50);  // spare room, which FreeExtra must reallocate to give back
        s.ReleaseBuffer();
        // The other cases start without spare room, so that growing has to allocate; FreeExtra
        // needs the spare room to have something to do.
        if (c.what != std::string("FreeExtra"))
            s.FreeExtra();
        // Armed last, so that the setup above does not use up the failure.
        AfxSetAllocFailureCountdown(1);
        EXPECT_THROW(c.grow(s), CMemoryException*) << c.what;
        // Disarms a countdown that the operation did not spend, so it cannot hit the checks or the
        // next case.
        AfxSetAllocFailureCountdown(0);
        EXPECT_STREQ(s, "keep") << c.what;
        EXPECT_EQ(s.GetLength(), 4) << c.what;
    }
}

TEST(CString, MissingStringResourceGivesFalseAndEmpty)
{
    CString s = "before";
    // A failed load also clears the old text, so "before" must be gone.
    EXPECT_FALSE(s.LoadString(65000));
    EXPECT_TRUE(s.IsEmpty());
    s = "before";
    // The unsigned first argument selects the overload that takes a resource id instead of a
    // format text.
    s.Format(65000u, 1, 2);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA(NULL));
}
