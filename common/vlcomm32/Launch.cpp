// Starting the suite's programs, and bringing back the main program when a component ends.
#include "Launch.h"

#include "CommonApp.h"
#include "vlcfgmgr.h"
#include "vlcomm32.h"
#include "vlstrings.h"

#include "k32util7.h"
#include "kernel/modules.h"
#include "kernel/process.h"

#include <new>
#include <string>

namespace {

// Starts programs and decides whether the main program comes back when a component ends.
// VLProgramExit turns the kind of component into a registry option and, depending on its value,
// starts the main program through LaunchProgram. The main window found here owns the failure box
// and receives the close message; it may be null.
HWND MainWindow()
{
    CWnd* main = vlcomm::App().m_pMainWnd;
    return main ? main->GetSafeHwnd() : nullptr;
}

// The main program, from the program directory.
void StartMainProgram()
{
    vlcomm::LaunchProgram("WINVL32.EXE", nullptr, TRUE, FALSE);
}

// The registry option that decides, by the kind of component that ended.
int RestartChoice(int kind)
{
    int group = 0;
    switch (kind) {
    case 1: group = 4; break;
    case 2: group = 10; break;
    case 3: group = 11; break;
    case 5: group = 5; break;
    // An unknown kind gives 0, which VLProgramExit takes as starting without a question.
    default: return 0;
    }
    // Kind 1 reads option 37 of group 4, kind 5 option 13 of group 5; kinds 2 and 3 read option 1
    // of groups 10 and 11.
    const int id = kind == 1 ? 37 : kind == 5 ? 13 : 1;
    int value = 0;
    VLRegGetOptionValue(group, id, &value, 0);
    return value;
}

} // namespace

namespace vlcomm {

BOOL LaunchProgram(LPCSTR program, LPCSTR arguments, BOOL inProgramDir, BOOL closeMainWindow)
{
    if (!program || !*program)
        return FALSE;
    try {
        std::string path;
        if (inProgramDir) {
            char module[MAX_PATH + 1] = {};
            GetModuleFileNameA(GetCommonInstance(), module, MAX_PATH);
            // The backslash is kept, so the program name can follow directly.
            if (const char* slash = XLBstrrchr(module, '\\'))
                path.assign(module, static_cast<size_t>(slash - module) + 1);
        }
        path += program;
        // Quoted, so that a directory with blanks cannot start another program.
        std::string commandLine = "\"" + path + "\" " + (arguments ? arguments : "");
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {};
        // With no application name given, Windows takes the program from the quoted start of the
        // command line.
        if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                           nullptr, &startup, &started)) {
            // Closing the handles does not end the program; nothing here waits for it.
            CloseHandle(started.hProcess);
            CloseHandle(started.hThread);
            if (closeMainWindow && MainWindow())
                PostMessageA(MainWindow(), WM_CLOSE, 0, 0);
            return TRUE;
        }
        MessageBoxA(MainWindow(), commandLine.c_str(), "Could not launch application!", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}

} // namespace vlcomm

extern "C" int WINAPI VLProgramExit(int kind, int)
{
    const int choice = RestartChoice(kind);
    // 0 starts at once, 1 asks first, and other values start nothing.
    if (choice == 0)
        StartMainProgram();
    else if (choice == 1 && AfxMessageBox(IDS_ASK_START_MAIN, MB_YESNO | MB_ICONQUESTION) == IDYES)
        StartMainProgram();
    return 0;
}
