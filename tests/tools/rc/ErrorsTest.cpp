// Faults stop the compile with the file and line where they are.
#include "ScriptFixture.h"

namespace vl::test {
namespace {

using ErrorsTest = ScriptFixture;

// ErrorOf compiles each script as main.rc and returns the text of the error, which must begin with
// the full path, the line and "error: ", and hold the message somewhere after that.
TEST_F(ErrorsTest, EachFaultNamesItsFileAndLine)
{
    struct Case {
        const char* script;
        const char* file;
        int line;
        const char* message;  // part of it
    };
    const Case kCases[] = {
        {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", IDC_NOPE, 1, 1, 1, 1\nEND\n", "main.rc", 3,
         "unknown symbol 'IDC_NOPE'"},
        {"1 DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP | WS_NOSUCH\nBEGIN\nEND\n", "main.rc", 2, "unknown symbol 'WS_NOSUCH'"},
        {"STRINGTABLE\nBEGIN\n  5 \"a\"\n  5 \"b\"\nEND\n", "main.rc", 4, "duplicate string id 5"},
        {"STRINGTABLE BEGIN 5 \"a\" END\nSTRINGTABLE BEGIN\n5 \"b\" END\n", "main.rc", 3, "duplicate string id 5"},
        {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  EDITTEXT 1001, 1, 1, 1, 1\n  LTEXT \"x\", -1, 1, 1, 1, 1\n"
         "  PUSHBUTTON \"b\", 1001, 1, 1, 1, 1\nEND\n",
         "main.rc", 5, "duplicate control id 1001 in dialog"},
        {"\n1 BITMAP \"missing.bmp\"\n", "main.rc", 2, "cannot open file"},
        {"1 ICON \"plain.txt\"\n", "main.rc", 1, "plain.txt' is not an icon file"},
        {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\" 1, 1, 1, 1, 1\nEND\n", "main.rc", 3, "expected ','"},
        {"1 DIALOG 0, 0, 9, 9\nBEGIN\n  BUTTONX \"a\", 1, 1, 1, 1, 1\nEND\n", "main.rc", 3,
         "expected a control statement"},
        {"1 MENU\nBEGIN\n  MENUITEM \"a\", 1\n", "main.rc", 3, "END is missing"},
        {"STRINGTABLE BEGIN\n  1 \"check \xE2\x9C\x93\"\nEND\n", "main.rc", 2, "character U+2713 has no code-page 1252"},
        {"1 300 BEGIN\n  70000\nEND\n", "main.rc", 2, "value 70000 does not fit in a WORD"},
        {"STRINGTABLE BEGIN\n  1 \"open\nEND\n", "main.rc", 2, "text has no closing quote"},
        {"#include \"part.rc\"\n", "part.rc", 2, "unknown symbol 'ALSO_NOPE'"},
        {"#include \"nothere.h\"\n", "main.rc", 1, "cannot find include file 'nothere.h'"},
        {"\n#ifdef X\n1 300 BEGIN 1 END\n", "main.rc", 2, "#if has no matching #endif"},
        {"#endif\n", "main.rc", 1, "#endif without #if"},
        {"#include \"bad.h\"\n", "bad.h", 3, "#error stop here"},
        {"1 300 BEGIN 1 END\n1 300 BEGIN 2 END\n", "main.rc", 2, "duplicate resource 1"},
        {"1 ACCELERATORS BEGIN\n \"ab\", 1\nEND\n", "main.rc", 2, "an accelerator key is one character"},
    };
    // Both faults lie in an included file, so the error has to give that file's name and its own
    // line count, not the line of the #include in main.rc.
    Write("part.rc", "1 300 BEGIN 1 END\n2 300 BEGIN ALSO_NOPE END\n");
    Write("bad.h", "struct S {};\n#if 1\n#error stop here\n#endif\n");
    Write("plain.txt", "not an icon");
    for (const Case& c : kCases) {
        const std::string where = PathOf(c.file) + ":" + std::to_string(c.line) + ": error: ";
        const std::string got = ErrorOf(c.script);
        // When a script compiles by mistake, got is empty; substr then yields "" and the
        // comparison fails without throwing.
        EXPECT_EQ(got.substr(0, where.size()), where) << c.script;
        EXPECT_NE(got.find(c.message), std::string::npos) << got;
    }
}

TEST_F(ErrorsTest, StaticControlsMayShareTheirId)
{
    // IDC_STATIC and a plain -1 are the same id, so three controls share it here, while two
    // controls numbered 1001 are refused above.
    EXPECT_EQ(ErrorOf("1 DIALOG 0, 0, 9, 9\nBEGIN\n  LTEXT \"a\", IDC_STATIC, 1, 1, 1, 1\n"
                      "  LTEXT \"b\", -1, 1, 1, 1, 1\n  ICON 5, IDC_STATIC, 1, 1\nEND\n"),
              "");
}

} // namespace
} // namespace vl::test
