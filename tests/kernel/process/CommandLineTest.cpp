/*
 * Checks three views of a command line: splitting it into arguments, joining arguments so that
 * they split back unchanged, and listing the program names an unquoted line could mean. The cases
 * are tables of input and expected result, and a failure prints the line.
 */
#include "kernel/CommandLine.h"

#include <gtest/gtest.h>

using vl::kernel::JoinCommandLine;
using vl::kernel::ProgramCandidates;
using vl::kernel::SplitCommandLine;
using Args = std::vector<std::string>;

TEST(CommandLine, SplitFollowsTheRuntimeQuotingRules)
{
    struct Case { const char* line; Args args; };
    const Case kCases[] = {
        {"prog a b", {"prog", "a", "b"}},
        {"prog \t a\t b  ", {"prog", "a", "b"}},
        {R"(prog "a b" c)", {"prog", "a b", "c"}},
        {R"("C:\Program Files\x.exe" arg)", {R"(C:\Program Files\x.exe)", "arg"}},
        {R"("a b"c d)", {"a bc", "d"}},
        // The program name keeps its backslashes, even before a quote.
        {R"("C:\dir\" x)", {R"(C:\dir\)", "x"}},
        {R"(prog a\b c\\d)", {"prog", R"(a\b)", R"(c\\d)"}},
        {R"(prog \"a)", {"prog", R"("a)"}},
        {R"(prog \\"a b")", {"prog", R"(\a b)"}},
        {R"(prog \\\"a)", {"prog", R"(\"a)"}},
        {R"(prog "a""b" c)", {"prog", R"(a"b)", "c"}},
        {R"(prog "" x)", {"prog", "", "x"}},
        {R"(prog a"b c"d)", {"prog", "ab cd"}},
        {R"(prog "open to the end)", {"prog", "open to the end"}},
        {"", {""}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLine, JoinQuotesOnlyWhatNeedsItAndSplitsBackExactly)
{
    EXPECT_EQ(JoinCommandLine(Args{R"(C:\Program Files\p.exe)", "plain", "two words"}),
              R"("C:\Program Files\p.exe" plain "two words")");

    // The path with blanks ends in a backslash: unless joining doubles it, splitting would read it
    // and the closing quote as a literal quote.
    const Args args = {"prog", "a b", "", R"(say "hi")", R"(C:\dir\)", R"(C:\dir with blank\)",
                       R"(a\\"b)", "tab\there", R"(\\)"};
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(args)), args) << JoinCommandLine(args);
}

TEST(CommandLine, ProgramCandidatesAreTheQuotedNameOrEachLongerPrefix)
{
    struct Case { const char* line; Args candidates; };
    // Without quotes, each blank may end the name or belong to it, so the candidates grow from the
    // shortest prefix to the whole line. Surrounding blanks add none.
    const Case kCases[] = {
        {R"("C:\Program Files\x y.exe" a)", {R"(C:\Program Files\x y.exe)"}},
        {R"(C:\Program Files\x y.exe a)",
         {R"(C:\Program)", R"(C:\Program Files\x)", R"(C:\Program Files\x y.exe)", R"(C:\Program Files\x y.exe a)"}},
        {"  notepad  ", {"notepad"}},
        {R"("open)", {"open"}},
        {"", {}},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(ProgramCandidates(c.line), c.candidates) << c.line;
}
