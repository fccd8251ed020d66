// Dialogs built from the module's templates: controls, fonts and units, failures, program
// dialog classes, the first focus, message results and the item helpers.
#include "DialogFixture.h"

#include "gdi/gdi.h"

#include <string>

namespace test {
namespace {

// Builds dialogs from the module's resources, or from a template filled in by hand, and inspects
// the resulting windows through Win32 calls. A test that wants a say in a message puts a lambda in
// answers before the dialog is made, because WM_INITDIALOG arrives inside the create call. Those
// lambdas hold references to the test's locals or set the message result, and the assertions
// afterwards read what they left. Expected positions are given in dialog units and converted by
// MapDialogRect, so they hold for whatever font the dialog has.
std::string ClassOf(HWND hwnd)
{
    char name[64] = "";
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// The buffer starts zeroed, so a failed call gives an empty string; text beyond 127 characters is
// cut.
std::string TextOf(HWND hwnd)
{
    char text[128] = "";
    GetWindowTextA(hwnd, text, sizeof text);
    return text;
}

using DialogTemplateTest = DialogTest;

TEST_F(DialogTemplateTest, TemplateMakesEveryControlWithTheDialogFontAtItsDialogUnits)
{
    WPARAM initFocus = 0;
    LPARAM initParam = 0;
    // Returning TRUE leaves the first focus to the dialog manager, which would give it to the
    // control named in wParam.
    answers[WM_INITDIALOG] = [&](HWND, WPARAM w, LPARAM l) { initFocus = w, initParam = l; return TRUE; };
    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCE(IDD_ALL), nullptr, Proc, 77);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ClassOf(dialog), "#32770");
    EXPECT_EQ(TextOf(dialog), "All controls");
    EXPECT_EQ(initParam, 77);
    // The label comes first in the table below, yet wParam names the edit: a static text does not
    // take the focus.
    EXPECT_EQ(reinterpret_cast<HWND>(initFocus), GetDlgItem(dialog, IDC_NAME));

    // List and combo boxes fit their height to whole items: only their left and top are the template's.
    struct Expected { int id; const char* cls; const char* text; RECT units; bool ownHeight = false; };
    // The rectangles hold edges, not sizes: IDC_NAME runs from 50 to 150 and 5 to 17, so it is 100
    // units wide and 12 high.
    const Expected kControls[] = {
        {IDC_LABEL, "Static", "&Name:", {5, 5, 45, 15}},
        {IDC_NAME, "Edit", "", {50, 5, 150, 17}},
        {IDC_REMEMBER, "Button", "&Remember", {5, 20, 85, 30}},
        {IDC_SLOW, "Button", "&Slow", {10, 45, 70, 55}},
        {IDC_LIST, "ListBox", "", {110, 35, 190, 75}, true},
        {IDC_COMBO, "ComboBox", "", {110, 80, 190, 120}, true},
        {IDC_LINE, "Static", "", {5, 115, 195, 116}},
        {IDOK, "Button", "OK", {90, 140, 140, 154}},
    };
    const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    for (const Expected& e : kControls) {
        HWND c = GetDlgItem(dialog, e.id);
        ASSERT_NE(c, nullptr) << e.id;
        EXPECT_EQ(ClassOf(c), e.cls) << e.id;
        EXPECT_EQ(TextOf(c), e.text) << e.id;
        EXPECT_EQ(GetDlgCtrlID(c), e.id);
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c, WM_GETFONT, 0, 0)), font) << e.id;
        // MapDialogRect converts in place, hence the copy of the constant entry.
        RECT expected = e.units;
        ASSERT_TRUE(MapDialogRect(dialog, &expected));
        RECT actual;
        GetWindowRect(c, &actual);
        // A RECT is passed as two points, which turns both corners from screen to client
        // coordinates in one call.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        // Only the bottom edge is taken from the real window; left, top and right are still
        // compared.
        if (e.ownHeight)
            expected.bottom = actual.bottom;
        EXPECT_TRUE(EqualRect(&actual, &expected)) << e.id << ": " << actual.left << "," << actual.top << ","
                                                  << actual.right << "," << actual.bottom;
    }
    // The template's 200 by 160 units measure the client area, so caption and borders lie outside
    // them. A client rectangle starts at 0,0, which makes right and bottom its width and height.
    RECT client;
    GetClientRect(dialog, &client);
    RECT size{0, 0, 200, 160};
    MapDialogRect(dialog, &size);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
}

TEST_F(DialogTemplateTest, DialogUnitsComeFromTheFontsAverageWidthAndHeight)
{
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    // Text metrics describe the font selected in the DC, so the dialog's own font must go in
    // before they are read.
    SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    DeleteDC(dc);
    // Four horizontal units make one average character width and eight vertical units one
    // character height. So 4 and 8 give one of each, and 40 and 80 give ten.
    RECT r{4, 8, 40, 80};
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r.left, tm.tmAveCharWidth);
    EXPECT_EQ(r.top, tm.tmHeight);
    EXPECT_EQ(r.right, 10 * tm.tmAveCharWidth);
    EXPECT_EQ(r.bottom, 10 * tm.tmHeight);
    // The base units pack the width in the low word and the height in the high word, and belong to
    // the system font rather than to this dialog's.
    const LONG base = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(base), 0);
    EXPECT_GT(HIWORD(base), LOWORD(base));
    RECT none{};
    // The desktop is not a dialog and has no units to convert with, so the call must fail.
    EXPECT_FALSE(MapDialogRect(GetDesktopWindow(), &none));
}

TEST_F(DialogTemplateTest, MissingOrDamagedTemplatesFailWithAnErrorAndLeaveNoWindow)
{
    struct Case { LPCSTR name; DWORD error; };
    // The two cases fail at different stages: no resource has the name 999, while IDD_BROKEN is
    // found but its content cannot be read as a template.
    const Case kCases[] = {
        {MAKEINTRESOURCE(999), ERROR_RESOURCE_NAME_NOT_FOUND},
        {MAKEINTRESOURCE(IDD_BROKEN), ERROR_INVALID_DATA},
    };
    for (const Case& c : kCases) {
        // Clearing the last error first proves that the code checked below was set by this call
        // and not left from the one before.
        SetLastError(0);
        EXPECT_EQ(CreateDialogParamA(module, c.name, nullptr, Proc, 0), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
        SetLastError(0);
        // The modal call reports failure as -1 where the modeless one returns null, since 0 can be
        // a result passed to EndDialog.
        EXPECT_EQ(DialogBoxParamA(module, c.name, nullptr, Proc, 0), -1);
        EXPECT_EQ(GetLastError(), c.error);
    }
    // Here the dialog itself can be made and only its control's class is unknown. The failure
    // comes late, when a dialog window may already exist, and the count at the end shows that none
    // stays behind.
    vl::kernel::DialogTemplate unknown;
    unknown.style = WS_POPUP;
    unknown.cx = unknown.cy = 50;
    unknown.items.push_back({WS_CHILD | WS_VISIBLE, 0, 0, 0, 10, 10, 5, "NoSuchClass", {}, {}});
    SetLastError(0);
    EXPECT_EQ(CreateDialogIndirectParamA(module, &unknown, nullptr, Proc, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    EXPECT_EQ(CreateDialogIndirectParamA(module, nullptr, nullptr, Proc, 0), nullptr);
    int windows = 0;
    // The lambda captures nothing, so that it converts to a plain callback; the counter travels
    // through the LPARAM. Returning TRUE keeps the enumeration going.
    EnumThreadWindows(GetCurrentThreadId(), [](HWND, LPARAM n) { ++*reinterpret_cast<int*>(n); return TRUE; },
                      reinterpret_cast<LPARAM>(&windows));
    EXPECT_EQ(windows, 0);
}

TEST_F(DialogTemplateTest, ProgramDialogClassRunsTheDialogProcedureUnderItsOwnName)
{
    // The class has to be registered before the dialog is created, because the window is made with
    // the class "cnvstat" instead of "#32770".
    RegisterStatusClass();
    bool initialised = false;
    answers[WM_INITDIALOG] = [&](HWND, WPARAM, LPARAM) { initialised = true; return TRUE; };
    HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCE(IDD_STATUS), nullptr, Proc, 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ClassOf(dialog), "cnvstat");
    EXPECT_TRUE(initialised);
    // A program can find its dialog by class and title, which works only if the window really
    // carries the registered name.
    EXPECT_EQ(FindWindowA("cnvstat", "Status"), dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_LABEL)), "Connecting");
}

TEST_F(DialogTemplateTest, InitDialogAnswerDecidesTheFirstFocus)
{
    HWND dialog = Open();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));  // the first tab stop
    DestroyWindow(dialog);

    // FALSE says that the procedure has placed the focus itself. With TRUE the dialog manager
    // would move it back to IDC_NAME.
    answers[WM_INITDIALOG] = [](HWND d, WPARAM, LPARAM) { SetFocus(GetDlgItem(d, IDCANCEL)); return FALSE; };
    dialog = Open();
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDCANCEL));
}

TEST_F(DialogTemplateTest, HandledMessagesAnswerWithTheMessageResultOrDirectly)
{
    const HBRUSH brush = GetSysColorBrush(COLOR_WINDOW);
    // TRUE marks the message as handled, and the sender then gets the value stored in
    // DWLP_MSGRESULT, here 1234.
    answers[WM_USER + 5] = [](HWND d, WPARAM, LPARAM) { SetWindowLongPtrA(d, DWLP_MSGRESULT, 1234); return TRUE; };
    // The stored 99 must not reach the sender, because FALSE hands the message on to the default
    // handling.
    answers[WM_USER + 6] = [](HWND d, WPARAM, LPARAM) { SetWindowLongPtrA(d, DWLP_MSGRESULT, 99); return FALSE; };
    // The colour messages are an exception: the procedure's return value is itself the answer, so
    // the brush goes back without DWLP_MSGRESULT.
    answers[WM_CTLCOLORSTATIC] = [brush](HWND, WPARAM, LPARAM) { return reinterpret_cast<INT_PTR>(brush); };
    HWND dialog = Open();
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 5, 0, 0), 1234);
    EXPECT_EQ(SendMessageA(dialog, WM_USER + 6, 0, 0), 0);  // not handled: the default answer
    EXPECT_EQ(SendMessageA(dialog, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<LRESULT>(brush));
}

TEST_F(DialogTemplateTest, DlgItemIntReadsOnlyWholeNumbersInRange)
{
    HWND dialog = Open();
    struct Case { const char* text; BOOL isSigned; UINT value; BOOL translated; };
    // The pairs sit on both sides of each limit: 4294967295 is the largest unsigned value and
    // 2147483647 the largest signed one, and one more fails. Spaces around the number are
    // accepted, but a minus sign in an unsigned read, a trailing letter or a lone sign is not. A
    // failed read gives 0, so only translated tells it from a real zero.
    const Case kCases[] = {
        {"42", FALSE, 42, TRUE},
        {"  -17 ", TRUE, static_cast<UINT>(-17), TRUE},
        {"-17", FALSE, 0, FALSE},
        {"+8", TRUE, 8, TRUE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483647", TRUE, 2147483647u, TRUE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, 0x80000000u, TRUE},
        {"12a", FALSE, 0, FALSE},
        {"", FALSE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
    };
    for (const Case& c : kCases) {
        SetDlgItemTextA(dialog, IDC_NAME, c.text);
        // The value 2 is neither TRUE nor FALSE, so a call that did not write the flag would be
        // noticed.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_NAME, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-5), TRUE);
    char text[16];
    GetDlgItemTextA(dialog, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    // The same bits are now written as unsigned: 4294967296 - 5 = 4294967291.
    SetDlgItemInt(dialog, IDC_NAME, static_cast<UINT>(-5), FALSE);
    GetDlgItemTextA(dialog, IDC_NAME, text, sizeof text);
    EXPECT_STREQ(text, "4294967291");
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(dialog, 4242, &translated, FALSE), 0u);
    EXPECT_FALSE(translated);
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
    // This reads the error of the GetDlgItem call just above, so no other Win32 call may come
    // between them.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
}

} // namespace
} // namespace test
