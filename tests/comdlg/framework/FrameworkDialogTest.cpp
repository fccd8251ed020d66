// The framework's file and print-set-up dialogs over the platform's, worked through the
// automation layer: a derived OnInitDialog that renames OK after the platform set the
// dialog up, the path read back, and the printer chosen read from the blocks.
#include "comdlg/support/ScriptedDialog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "afx/afxdlgs.h"
#include "kernel/Paths.h"
#include "kernel/files.h"
#include "kernel/globalmem.h"
#include "kernel/profile.h"

#include <fstream>

namespace test {
namespace {

// Like a program's one file chooser: a caption of its own and an OK button that says "OK".
class CCaptionedFileDialog : public CFileDialog {
public:
    // TRUE selects the open dialog and "txt" completes names typed without an extension. Only the
    // title's pointer is kept, so the text must outlive the dialog; a null filter is accepted, as
    // the second dialog in the test shows.
    CCaptionedFileDialog(LPCSTR lpszFilter, LPCSTR lpszTitle)
        : CFileDialog(TRUE, "txt", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, lpszFilter),
          m_lpszTitle(lpszTitle)
    {
    }
    // Runs once the platform has filled the controls, so changes made here are not overwritten by
    // its own set-up.
    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        // Taken before anything is changed: a count of 1 shows that the file list had been filled
        // by this point.
        m_listedAtInit = static_cast<int>(::SendDlgItemMessageA(m_hWnd, lst1, LB_GETCOUNT, 0, 0));
        SetWindowText(m_lpszTitle);
        ::SetDlgItemTextA(m_hWnd, IDOK, "Take it");
        return FALSE;
    }
    LPCSTR m_lpszTitle;
    // Stays -1 if OnInitDialog is not reached, which no real row count can equal.
    int m_listedAtInit = -1;
};

class FrameworkDialogTest : public ScriptedDialogTest {
protected:
    vl::test::TempDir m_dirs;
    // Needs m_dirs to be built first, so the order of these two members matters. Profile writes in
    // the tests then go to the temporary directory.
    vl::test::ScopedEnv m_windir{"VL_WINDIR", (m_dirs / "windows").c_str()};
};

TEST_F(FrameworkDialogTest, AFileDialogsOnInitDialogRunsAfterThePlatformsAndThePathComesBack)
{
    // Only one of the two files matches the first filter, which gives the single row expected both
    // by the script and by m_listedAtInit.
    std::ofstream(m_dirs / "report.txt") << "x";
    std::ofstream(m_dirs / "other.log") << "x";
    const std::string dir = vl::kernel::ToWindowsPath(m_dirs.Path().string());
    char before[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof before, before);

    // The framework's filter form separates parts with | and ends with ||; these two pairs become
    // the 2 entries of the type list.
    CCaptionedFileDialog dlg("Text files (*.txt)|*.txt|All files|*.*||", "Import a table");
    // The constructor takes no directory, so it is set in m_ofn before DoModal. The pointer goes
    // into dir, which must stay alive until the dialog has closed.
    dlg.m_ofn.lpstrInitialDir = dir.c_str();
    int nResult = 0;
    // The script waits for the caption that OnInitDialog sets, so it cannot begin before the
    // override has changed it. "report" has no extension and gets the default one.
    const ScriptOutcome run = WhileScripted(
        "wait @\"Import a table\"\n"
        "use @\"Import a table\"\n"
        "expect #1 text \"Take it\"\n"
        "expect #1136 count 2\n"
        "expect #1120 count 1\n"
        "settext #1152 \"report\"\n"
        "click #1\n"
        "waitgone @\"Import a table\"\n",
        [&] { nResult = dlg.DoModal(); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(dlg.m_listedAtInit, 1);
    // All four answers come from one path: report.txt is the name, txt the extension without its
    // dot, and report the title without either.
    EXPECT_STREQ(dlg.GetPathName(), (dir + "\\report.txt").c_str());
    EXPECT_STREQ(dlg.GetFileName(), "report.txt");
    EXPECT_STREQ(dlg.GetFileExt(), "txt");
    EXPECT_STREQ(dlg.GetFileTitle(), "report");
    // The window is detached once DoModal returns, so the answers above are read from stored data
    // and not from controls.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    char after[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof after, after);
    // OFN_NOCHANGEDIR keeps the directory of the chosen file from becoming the current one.
    EXPECT_STREQ(after, before);

    // Cancel answers IDCANCEL.
    CCaptionedFileDialog again(nullptr, "Again");
    const ScriptOutcome cancelled = WhileScripted("wait @\"Again\"\nclick @\"Again\" #2\nwaitgone @\"Again\"\n",
                                                  [&] { nResult = again.DoModal(); });
    EXPECT_TRUE(cancelled.Passed()) << cancelled.Text();
    EXPECT_EQ(nResult, IDCANCEL);
}

TEST_F(FrameworkDialogTest, APrintSetupDialogGivesThePrinterChosen)
{
    WriteProfileStringA("devices", "Laser", "LASERDRV,LPT2:");
    // TRUE asks for the set-up dialog in place of the print dialog.
    CPrintDialog dlg(TRUE);
    int nResult = 0;
    const ScriptOutcome run = WhileScripted(
        "wait @\"Print Setup\"\n"
        "select @\"Print Setup\" #1136 \"Laser on LPT2:\"\n"
        "check @\"Print Setup\" #1057\n"
        "click @\"Print Setup\" #1\n"
        "waitgone @\"Print Setup\"\n",
        [&] { nResult = dlg.DoModal(); });
    EXPECT_TRUE(run.Passed()) << run.Text();
    ASSERT_EQ(nResult, IDOK);
    EXPECT_STREQ(dlg.GetDeviceName(), "Laser");
    EXPECT_STREQ(dlg.GetDriverName(), "LASERDRV");
    EXPECT_STREQ(dlg.GetPortName(), "LPT2:");
    // GetDevMode returns a locked block, so it is paired with the GlobalUnlock below once the
    // orientation has been read.
    LPDEVMODEA pMode = dlg.GetDevMode();
    ASSERT_TRUE(pMode);
    EXPECT_EQ(pMode->dmOrientation, DMORIENT_LANDSCAPE);
    GlobalUnlock(dlg.m_pd.hDevMode);
    // The context is built from the chosen printer's blocks, so it has to be made before they are
    // freed, and the caller deletes it.
    HDC hDC = dlg.CreatePrinterDC();
    ASSERT_TRUE(hDC);
    EXPECT_EQ(GetDeviceCaps(hDC, HORZRES), 1100);
    DeleteDC(hDC);
    // The dialog object does not free the blocks, so each CPrintDialog here is followed by two
    // calls of its own.
    GlobalFree(dlg.m_pd.hDevMode);
    GlobalFree(dlg.m_pd.hDevNames);

    // GetDefaults shows no dialog. It still names "Text Printer", so choosing the Laser for one
    // dialog did not change the default.
    CPrintDialog defaults(TRUE);
    ASSERT_TRUE(defaults.GetDefaults());
    EXPECT_STREQ(defaults.GetDeviceName(), "Text Printer");
    GlobalFree(defaults.m_pd.hDevMode);
    GlobalFree(defaults.m_pd.hDevNames);
}

TEST_F(FrameworkDialogTest, TheApplicationKeepsThePrinterItsPrintSetupCommandChose)
{
    WriteProfileStringA("devices", "Laser", "LASERDRV,LPT2:");
    CWinApp app;
    // The command returns no result, so the choice can only be seen in the handles that the
    // application object keeps.
    const ScriptOutcome chosen = WhileScripted(
        "wait @\"Print Setup\"\n"
        "select @\"Print Setup\" #1136 \"Laser on LPT2:\"\n"
        "click @\"Print Setup\" #1\n"
        "waitgone @\"Print Setup\"\n",
        [&] { app.OnFilePrintSetup(); });
    EXPECT_TRUE(chosen.Passed()) << chosen.Text();
    ASSERT_TRUE(app.m_hDevNames);
    // A second run starts from that printer; Cancel keeps it.
    const ScriptOutcome cancelled = WhileScripted(
        "wait @\"Print Setup\"\n"
        "expect @\"Print Setup\" #1136 selected \"Laser on LPT2:\"\n"
        "click @\"Print Setup\" #2\n"
        "waitgone @\"Print Setup\"\n",
        [&] { app.OnFilePrintSetup(); });
    EXPECT_TRUE(cancelled.Passed()) << cancelled.Text();
    // The device name lies wDeviceOffset characters from the start of the block, so it is reached
    // through a char pointer while the lock is held.
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(app.m_hDevNames));
    ASSERT_TRUE(names);
    EXPECT_STREQ(reinterpret_cast<const char*>(names) + names->wDeviceOffset, "Laser");
    GlobalUnlock(app.m_hDevNames);
}

} // namespace
} // namespace test
