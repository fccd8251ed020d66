// A small program that a script drives from outside: a window with an edit and a list, a
// menu whose commands show a message box and a dialog, and the answers written to the edit.
#include "kernel/ProgramEntry.h"
#include "user/listcontrols.h"
#include "user/user.h"

#include <initializer_list>

namespace {

// MakeMenu puts these ids on the items and MainProc picks its branch by them, so both must change
// together. kNever has no branch, because its item is greyed when the pop-up opens.
constexpr UINT kAsk = 40001, kName = 40002, kNever = 40003, kHelp = 40004;
// Scripts address these controls by number, as #100 and #200, so a new value here breaks the
// scripts as well.
constexpr int kEditId = 100, kNameId = 200;

HWND Edit(HWND main)
{
    return GetDlgItem(main, kEditId);
}

// The edit to fill arrives as the lParam of WM_INITDIALOG and is kept in DWLP_USER, so the dialog
// needs no global. OK copies the name there; Cancel closes and leaves the edit as it was.
INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        // TRUE lets the dialog manager set the first focus, which goes to the name edit because it
        // is the first tab stop in the template.
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            // Holds 63 characters and the NUL; a longer name is cut.
            char name[64] = {};
            GetDlgItemTextA(dialog, kNameId, name, sizeof name);
            SetWindowTextA(reinterpret_cast<HWND>(GetWindowLongPtrA(dialog, DWLP_USER)), name);
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Blocks until NameProc calls EndDialog, so the local template outlives the dialog. The main
// window is disabled meanwhile.
void AskName(HWND main)
{
    vl::kernel::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 60;
    t.caption = "Name";
    vl::kernel::DialogItem edit;
    edit.className = "Edit";
    edit.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    edit.id = kNameId;
    edit.x = 10, edit.y = 10, edit.cx = 140, edit.cy = 14;
    vl::kernel::DialogItem ok;
    ok.className = "Button";
    // As the default button it is pressed by Enter in the edit, which one of the scripts relies
    // on.
    ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    ok.id = IDOK;
    ok.text = vl::kernel::ResourceRef::Text("OK");
    ok.x = 55, ok.y = 35, ok.cx = 50, ok.cy = 14;
    t.items = {edit, ok};
    DialogBoxIndirectParamA(nullptr, &t, main, NameProc, reinterpret_cast<LPARAM>(Edit(main)));
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITMENUPOPUP:
        // MakeMenu adds the item enabled. It turns grey here, so a reader of the menu sees the
        // true state only after this message was sent.
        EnableMenuItem(reinterpret_cast<HMENU>(wParam), kNever, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    case WM_COMMAND:
        // The text is set after the message box returns, so the edit keeps its old text while the
        // question is open. An answer other than IDYES gives "No".
        if (LOWORD(wParam) == kAsk)
            SetWindowTextA(Edit(hwnd), MessageBoxA(hwnd, "Save changes?", "Scripted", MB_YESNO | MB_ICONQUESTION) == IDYES
                                           ? "Yes"
                                           : "No");
        else if (LOWORD(wParam) == kName)
            AskName(hwnd);
        else if (LOWORD(wParam) == kHelp)
            WinHelpA(hwnd, "SCRIPTED.HLP", HELP_CONTEXT, 42);
        // Notifications from the edit (100) and the list (101) arrive as WM_COMMAND too, match no
        // branch and end here.
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// For a child window the menu argument carries the control id, hence the cast through INT_PTR to
// pointer width.
HWND Child(HWND parent, const char* cls, DWORD style, int y, int height, int id)
{
    return CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, y, 200, height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

HMENU MakeMenu()
{
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, kAsk, "&Ask...");
    AppendMenuA(file, MF_STRING, kName, "&Name...\tCtrl+N");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, kNever, "Ne&ver");
    AppendMenuA(file, MF_STRING, kHelp, "&Help");
    HMENU bar = CreateMenu();
    // The bar owns the pop-up from here on, and the window owns the bar, so destroying the window
    // frees both.
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    return bar;
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = MainProc;
    wc.hInstance = instance;
    wc.lpszClassName = "ScriptedMain";
    RegisterClassA(&wc);
    HWND main = CreateWindowExA(0, "ScriptedMain", "Scripted", WS_OVERLAPPEDWINDOW, 0, 0, 300, 240, nullptr,
                                MakeMenu(), instance, nullptr);
    Child(main, "Edit", 0, 10, 24, kEditId);
    HWND list = Child(main, "ListBox", LBS_NOTIFY, 50, 100, 101);
    for (const char* row : {"one", "two", "three"})
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
    ShowWindow(main, show);
    MSG msg;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1 and would loop forever
    // if tested for non-zero.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
