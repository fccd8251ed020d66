// Headers, macros and conditionals, observed through the numbers a script compiles.
#include "ScriptFixture.h"

namespace vl::test {
namespace {

using kernel::ResourceKey;

// Joins the bytes in pairs, low byte first. An odd last byte is left out, and empty input gives an
// empty list.
std::vector<WORD> Words(const std::vector<BYTE>& bytes)
{
    std::vector<WORD> words;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(GetWord(bytes.data(), i));
    return words;
}

class PreprocessorTest : public ScriptFixture {
protected:
    // A table that is not in the blob comes back empty, so a comparison with expected numbers
    // fails.
    std::vector<WORD> Table(WORD id) const { return Words(Find(300, id)); }
};

TEST_F(PreprocessorTest, SharedHeadersGiveTheirDefinesAndSkipTheirCode)
{
    // The header mixes what a script needs with C++ it must pass over: a struct whose text holds
    // BEGIN and END, an inline function, and a comment with loose quotes. IDD_SECOND runs over two
    // lines and gives 200 + 1 = 201.
    Write("inc/ids.h", R"(#ifndef IDS_H
#define IDS_H
#include <cstddef>
#include "more/sub.h"
/* a comment over
   two lines, with "quotes" and 'ticks' */
#define IDD_FIRST   200   // the first dialog
#define IDD_SECOND  (IDD_FIRST + \
                     1)
#define MAKE_ID(x) ((x) + 1)
struct Record { int a; const char* text = "BEGIN END"; };
inline int Twice(int x) { return x * 2; }
#endif
)");
    Write("inc/more/sub.h", "#define IDC_SUB 0x30\nenum class Kind { a, b };\n");
    Write("local.h", "#define LOCAL_ID 7\n");
    // ids.h is included twice; its guard empties the second pass. Only inc is given as an include
    // folder, so local.h has to be found beside main.rc.
    const rc::CompileOutput out = Compile(R"(#include "ids.h"
#include "local.h"
#include "ids.h"
1 300 BEGIN IDD_FIRST, IDD_SECOND, IDC_SUB, LOCAL_ID END
)",
                                          {PathOf("inc")});
    EXPECT_EQ(Table(1), (std::vector<WORD>{200, 201, 0x30, 7}));
    // Files are listed once, in the order they are first opened, so sub.h comes between the header
    // that includes it and local.h. Neither main.rc nor <cstddef> is listed.
    const std::vector<std::filesystem::path> expected{PathOf("inc/ids.h"), PathOf("inc/more/sub.h"),
                                                      PathOf("local.h")};
    EXPECT_EQ(out.dependencies, expected);
}

TEST_F(PreprocessorTest, ConditionalsTakeTheFirstTrueBranch)
{
    struct Case {
        const char* block;
        WORD value;
    };
    // X is 3 in every case. An unknown name counts as 0 in #if, and RC_INVOKED is defined while
    // __cplusplus is not. In the nested case the inner #else belongs to the inner #if; taken for
    // the outer one it would wrongly give 2.
    const Case kCases[] = {
        {"#if X > 2 && defined(X)\n#define V 1\n#else\n#define V 2\n#endif", 1},
        {"#ifdef NOT_THERE\n#define V 1\n#elif X == 3\n#define V 2\n#else\n#define V 3\n#endif", 2},
        {"#ifndef X\n#define V 1\n#elif 0\n#define V 2\n#else\n#define V 3\n#endif", 3},
        {"#if defined RC_INVOKED && !defined(__cplusplus)\n#define V 4\n#endif", 4},
        {"#if UNDEFINED_NAME\n#define V 1\n#else\n#define V 5\n#endif", 5},
        {"#if 0\n#if 1\n#define V 1\n#else\n#define V 2\n#endif\n#else\n#define V 6\n#endif", 6},
        {"#define V 1\n#undef V\n#ifdef V\n#error stale\n#endif\n#define V 7", 7},
    };
    for (const Case& c : kCases) {
        Compile(std::string("#define X 3\n") + c.block + "\n1 300 BEGIN V END\n");
        EXPECT_EQ(Table(1), std::vector<WORD>{c.value}) << c.block;
    }
}

TEST_F(PreprocessorTest, ExpressionsEvaluateAsInC)
{
    struct Case {
        const char* expression;
        WORD value;
    };
    // Values are cut to the low 16 bits where they are negative, so -1 is stored as 0xFFFF.
    // Operators of equal rank go left to right: 10 / 3 % 2 is 3 % 2 = 1.
    const Case kCases[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"~0 & 0xFF", 255},
        {"1 << 4 | 1", 17},
        {"(WORD)(0x10000 - 1)", 0xFFFF},
        {"-1", 0xFFFF},
        {"10 / 3 % 2", 1},
        {"010", 8},
        {"'A'", 65},
        {"WS_TABSTOP >> 16", 1},
        {"SUM * 2", 8},  // macros expand as text: 2 + 3 * 2
        {"(SUM) * 2", 10},
        {"NESTED", 6},
        {"2 > 1 ? 40 : 50", 40},
    };
    // All expressions go into one table, parted by commas, so word i of the result belongs to case
    // i.
    std::string list;
    for (const Case& c : kCases)
        list += std::string(list.empty() ? "" : ",\n") + c.expression;
    Compile("#define SUM 2 + 3\n#define NESTED (SUM + 1)\n1 300 BEGIN\n" + list + "\nEND\n");
    const std::vector<WORD> got = Table(1);
    // Stops the test on a wrong count, since the loop below indexes kCases by the size of the
    // result.
    ASSERT_EQ(got.size(), std::size(kCases));
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], kCases[i].value) << kCases[i].expression;
}

TEST_F(PreprocessorTest, IncludedScriptsContributeResources)
{
    Write("part.rc", "#define PART_ID 9\nPART_ID 300 BEGIN 1 END\n");
    // PART_ID is still defined after the include ends, so table 2 holds the number 9.
    Compile("#include \"part.rc\"\n2 300 BEGIN PART_ID END\n");
    EXPECT_EQ(Table(9), std::vector<WORD>{1});
    EXPECT_EQ(Table(2), std::vector<WORD>{9});
}

} // namespace
} // namespace vl::test
