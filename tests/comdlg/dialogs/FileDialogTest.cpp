// The old-style file dialogs over a real directory, worked through the automation layer:
// a caller's template and hook, listing and moving between directories, the checks
// before a name is accepted, and what the caller gets back.
#include "comdlg/support/ScriptedDialog.h"
#include "support/TempDir.h"

#include "comdlg/comdlg.h"
#include "user/ModalSeams.h"
#include "kernel/Paths.h"
#include "kernel/files.h"

#include <cstring>
#include <fstream>

// Runs the old-style open and save dialogs on the test's thread while a script works their
// controls from a second thread, then checks what came back. The fixture builds a small directory
// tree and Request fills an OPENFILENAMEA that points into the fixture's own buffers, so results
// are read from those members after the call. A test compares the return value,
// CommDlgExtendedError, the path and the recorded message boxes. Hooks are plain functions, so
// they pass their findings through globals or statics. An accepted dialog can move the current
// directory, so it is saved in SetUp and put back in TearDown.
extern "C" int CommonDialogTestModuleMarker();

namespace test {
namespace {

// A path as a script string.
std::string Q(const std::string& text)
{
    // The script parser undoes one level of escaping, so C:\a has to be written as "C:\\a", quotes
    // included.
    std::string out = "\"";
    for (char c : text)
        out += c == '\\' ? std::string("\\\\") : c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

class FileDialogTest : public ScriptedDialogTest {
protected:
    void SetUp() override
    {
        ScriptedDialogTest::SetUp();
        // Box records outlive a single test, so boxes from an earlier one would otherwise turn up
        // in BoxTexts.
        vl::user::ClearMessageBoxRecords();
        // The call ties the template module to this program, so that
        // GetModuleHandleA("cdlgtest.dll") can find it later.
        ASSERT_EQ(CommonDialogTestModuleMarker(), 1);
        std::filesystem::create_directory(m_tree.Path() / "alpha");
        std::filesystem::create_directory(m_tree.Path() / "beta");
        // The counts in the scripts rest on this set: the top directory has two .txt files and one
        // .log, so *.txt lists 2, *.log lists 1 and *.* lists 3, while alpha lists 1.
        for (const char* f : {"notes.txt", "Readme.txt", "run.log", "alpha/inner.txt"})
            std::ofstream(m_tree / f) << "x";
        m_dir = vl::kernel::ToWindowsPath(m_tree.Path().string());
        char cwd[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof cwd, cwd);
        m_cwd = cwd;
    }
    void TearDown() override
    {
        // The save test ends with the current directory inside m_tree; going back keeps that from
        // reaching the next test.
        SetCurrentDirectoryA(m_cwd.c_str());
        ScriptedDialogTest::TearDown();
    }

    // The texts of the message boxes the dialog showed, in order.
    static std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const vl::user::MessageBoxRecord& box : vl::user::MessageBoxRecords())
            texts.push_back(box.text);
        return texts;
    }

    // The result holds pointers to m_file, m_title and m_dir, not copies. It is valid only while
    // the fixture lives and m_dir is unchanged, and two requests from one test share the same
    // buffers.
    OPENFILENAMEA Request(DWORD flags)
    {
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        // Name and pattern pairs, each ended by a NUL. The literal's own closing NUL follows the
        // last written one and gives the double NUL that ends the list.
        ofn.lpstrFilter = "Text files\0*.txt\0Logs\0*.log\0All files\0*.*\0";
        // Filter entries count from 1, so this is "Text files" and 2 would be "Logs".
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = m_file;
        ofn.nMaxFile = sizeof m_file;
        ofn.lpstrFileTitle = m_title;
        ofn.nMaxFileTitle = sizeof m_title;
        ofn.lpstrInitialDir = m_dir.c_str();
        ofn.Flags = flags;
        return ofn;
    }

    vl::test::TempDir m_tree;
    std::string m_dir;
    std::string m_cwd;
    char m_file[260] = {};
    char m_title[64] = {};
};

// What the directory chooser's hook records.
struct BrowseRecord {
    std::string chosen;
    int helpPresses = 0;
    LPARAM initParam = 0;
};
// A hook has no fixture to write to, so it reports here; the test that uses it resets the record
// first.
BrowseRecord g_browse;

// A directory chooser's hook: it hides the file parts, takes the directory text on OK and
// closes the dialog itself, so the dialog ends as cancelled.
UINT_PTR CALLBACK BrowseHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // At WM_INITDIALOG lParam is the address of the caller's OPENFILENAMEA, which the test
        // compares with its own.
        g_browse.initParam = lParam;
        // The controls are hidden, not destroyed, so the dialog goes on filling them and the
        // script can still count the rows of the hidden file list.
        for (int id : {lst1, edt1, cmb1, stc2, chx1})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        char text[260] = {};
        GetDlgItemTextA(dialog, stc1, text, sizeof text);
        g_browse.chosen = text;
        // SendMessageA completes the close before the hook goes on, so the text has to be read
        // from the control first.
        SendMessageA(dialog, WM_CLOSE, 0, 0);
    }
    if (message == WM_COMMAND && LOWORD(wParam) == pshHelp)
        ++g_browse.helpPresses;
    // Zero lets the dialog handle the message as well; a non-zero answer to a command would
    // withhold it, as RefuseFirstOk does.
    return 0;
}

TEST_F(FileDialogTest, ACallersTemplateAndHookChooseADirectoryOfARealTree)
{
    g_browse = {};
    OPENFILENAMEA ofn = Request(OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_SHOWHELP | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    ofn.lpstrFilter = "All\0*.*\0";
    ofn.hInstance = GetModuleHandleA("cdlgtest.dll");
    ofn.lpTemplateName = "BROWSEDLG";
    ofn.lpfnHook = BrowseHook;
    // Starts as the opposite of the expected answer, so the check below proves that the call
    // returned FALSE.
    BOOL result = TRUE;
    // 1088 is the directory text, 1120 the file list, 1121 the directory list and 1038 the Help
    // button. "notes.txt" comes before "Readme.txt" only when case is ignored, as 'R' sorts before
    // 'n' by character code. Entering alpha takes the file count from 3 to 1.
    const ScriptOutcome run = WhileScripted(
        "wait @\"Browse\"\n"
        "use @\"Browse\"\n"
        "expect #1088 text " + Q(m_dir) + "\n"
        "expect #1120 hidden\n"
        "expect #1120 count 3\n"
        "expect #1120 row 0 \"notes.txt\"\n"
        "expect #1120 row 1 \"Readme.txt\"\n"
        "expect #1038 visible\n"
        "click #1038\n"
        "dblclick #1121 row \"alpha\"\n"
        "expect #1088 text " + Q(m_dir + "\\alpha") + "\n"
        "expect #1120 count 1\n"
        "click #1\n"
        "waitgone @\"Browse\"\n",
        [&] { result = GetOpenFileNameA(&ofn); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    EXPECT_FALSE(result);
    // FALSE with error 0 means cancelled; a failed request would leave a non-zero code.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(g_browse.chosen, m_dir + "\\alpha");
    EXPECT_EQ(g_browse.helpPresses, 1);
    EXPECT_EQ(g_browse.initParam, reinterpret_cast<LPARAM>(&ofn));
}

TEST_F(FileDialogTest, OkMovesIntoDirectoriesAndPatternsAndChecksTheNameBeforeAccepting)
{
    OPENFILENAMEA ofn = Request(OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
    ofn.lpstrTitle = "Pick a file";
    BOOL result = FALSE;
    // Choosing "Logs" changes both the listing and the name box. Row 0 of the directory list is
    // the drive's root, and a typed path ending in a pattern changes directory and filter in one
    // step. The two bad names each raise a box, which "click focus" dismisses, and the dialog
    // stays open for the next try. "C:\\\\" passes through C++ and script escaping to become C:\.
    const ScriptOutcome run = WhileScripted(
        "wait @\"Pick a file\"\n"
        "use @\"Pick a file\"\n"
        "expect #1152 text \"*.txt\"\n"
        "expect #1120 count 2\n"
        "expect #1040 hidden\n"
        "expect #1038 hidden\n"
        "select #1136 \"Logs\"\n"
        "expect #1120 count 1\n"
        "expect #1152 text \"*.log\"\n"
        // A directory typed as a name is entered; an empty name enters the chosen row.
        "settext #1152 \"alpha\"\n"
        "click #1\n"
        "expect #1088 text " + Q(m_dir + "\\alpha") + "\n"
        "expect #1152 text \"*.log\"\n"
        "click #1121 row 0\n"
        "settext #1152 \"\"\n"
        "click #1\n"
        "expect #1088 text \"C:\\\\\"\n"
        "settext #1152 " + Q(m_dir + "\\*.txt") + "\n"
        "click #1\n"
        "expect #1120 count 2\n"
        "settext #1152 \"missing.txt\"\n"
        "click #1\n"
        "click focus\n"
        "settext #1152 \"nowhere\\\\x.txt\"\n"
        "click #1\n"
        "click focus\n"
        "dblclick #1120 row \"Readme.txt\"\n"
        "waitgone @\"Pick a file\"\n",
        [&] { result = GetOpenFileNameA(&ofn); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    // The boxes repeat the name as typed, not the full path, and the file check and the path check
    // have separate texts.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "missing.txt\nFile not found.\nPlease verify the correct filename was given.",
                              "nowhere\\x.txt\nPath does not exist.\nPlease verify the correct path was given."}));
    ASSERT_TRUE(result);
    const std::string path = m_dir + "\\Readme.txt";
    EXPECT_EQ(std::string(m_file), path);
    // Both offsets count from 0 within the full path. With m_dir as C:\t the path has 15
    // characters, so the name starts at 15 - 10 = 5 and the extension, after its dot, at 15 - 3 =
    // 12.
    EXPECT_EQ(ofn.nFileOffset, path.size() - 10);
    EXPECT_EQ(ofn.nFileExtension, path.size() - 3);
    EXPECT_STREQ(m_title, "Readme.txt");
    // The typed *.txt pattern changed the listing but not the chosen type, so entry 2, "Logs", is
    // reported.
    EXPECT_EQ(ofn.nFilterIndex, 2u);  // the type chosen last
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    EXPECT_EQ(std::string(cwd), m_cwd);  // OFN_NOCHANGEDIR
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionAsksBeforeReplacingAndMovesTheCurrentDirectory)
{
    OPENFILENAMEA ofn = Request(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    ofn.lpstrDefExt = "txt";
    BOOL result = FALSE;
    // The question box has the same caption as the dialog, so the button identifiers tell them
    // apart: 7 is No and 6 is Yes. No returns to the dialog with the typed "notes" unchanged, so
    // the second OK asks again.
    const ScriptOutcome run = WhileScripted(
        "wait @\"Save As\"\n"
        "use @\"Save As\"\n"
        "settext #1152 \"notes\"\n"
        "click #1\n"
        "click @\"Save As\" #7\n"
        "expect @\"Save As\" #1152 text \"notes\"\n"
        "click #1\n"
        "click @\"Save As\" #6\n"
        "waitgone @\"Save As\"\n",
        [&] { result = GetSaveFileNameA(&ofn); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    const std::string replace = m_dir + "\\notes.txt already exists.\nDo you want to replace it?";
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{replace, replace}));
    ASSERT_TRUE(result);
    EXPECT_EQ(std::string(m_file), m_dir + "\\notes.txt");
    // The flag reports an extension other than lpstrDefExt; here "txt" was appended from it, so
    // the two agree.
    EXPECT_FALSE(ofn.Flags & OFN_EXTENSIONDIFFERENT);
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    // Without OFN_NOCHANGEDIR an accepted file leaves the current directory at its own.
    EXPECT_EQ(std::string(cwd), m_dir);
}

UINT_PTR CALLBACK RefuseFirstOk(HWND, UINT message, WPARAM wParam, LPARAM)
{
    static int oks = 0;
    // The && chain raises the count only for an OK command. The first OK answers 1 and is kept
    // from the dialog; the second answers 0 and goes through.
    return message == WM_COMMAND && LOWORD(wParam) == IDOK && ++oks == 1;
}

TEST_F(FileDialogTest, AHookAnswerSuppressesTheCommandAndATooSmallBufferFails)
{
    char small[8] = {};
    OPENFILENAMEA ofn = Request(OFN_ENABLEHOOK);
    ofn.lpfnHook = RefuseFirstOk;
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    BOOL result = TRUE;
    // The dialog still being visible after the first OK shows that the hook's answer stopped the
    // command. The second OK accepts the name and only then meets the short buffer.
    const ScriptOutcome run = WhileScripted(
        "wait @\"Open\"\n"
        "settext @\"Open\" #1152 \"notes.txt\"\n"
        "click @\"Open\" #1\n"
        "expect @\"Open\" visible\n"
        "click @\"Open\" #1\n"
        "waitgone @\"Open\"\n",
        [&] { result = GetOpenFileNameA(&ofn); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    EXPECT_FALSE(result);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // On this failure the buffer's first two bytes hold the needed size as a WORD instead of a
    // path; memcpy reads them without relying on the char array's alignment.
    WORD needed = 0;
    std::memcpy(&needed, small, sizeof needed);
    // The directory, then "\notes.txt" with 10 characters, then 1 for the closing NUL.
    EXPECT_EQ(needed, m_dir.size() + 11);
}

TEST_F(FileDialogTest, RequestsThatCannotRunFailWithTheirReason)
{
    struct Case {
        const char* what;
        DWORD structSize;
        DWORD flags;
        bool instance;
        LPCSTR templateName;
        DWORD error;
    };
    // Each row spoils one thing: a structure 4 bytes short, a hook flag with lpfnHook left null, a
    // real template name without an instance, and an instance that lacks the named template.
    const Case cases[] = {
        {"size", sizeof(OPENFILENAMEA) - 4, 0, false, nullptr, CDERR_STRUCTSIZE},
        {"hook", sizeof(OPENFILENAMEA), OFN_ENABLEHOOK, false, nullptr, CDERR_NOHOOK},
        {"instance", sizeof(OPENFILENAMEA), OFN_ENABLETEMPLATE, false, "BROWSEDLG", CDERR_NOHINSTANCE},
        {"template", sizeof(OPENFILENAMEA), OFN_ENABLETEMPLATE, true, "NOSUCHDLG", CDERR_FINDRESFAILURE},
    };
    // No script runs here, as each request has to fail before a dialog appears.
    for (const Case& c : cases) {
        OPENFILENAMEA ofn = Request(c.flags);
        ofn.lStructSize = c.structSize;
        ofn.hInstance = c.instance ? GetModuleHandleA("cdlgtest.dll") : nullptr;
        ofn.lpTemplateName = c.templateName;
        EXPECT_FALSE(GetOpenFileNameA(&ofn)) << c.what;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.what;
    }
}

} // namespace
} // namespace test
