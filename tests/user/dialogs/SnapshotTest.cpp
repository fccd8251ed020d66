// A dialog as the screen shows it: a PNG snapshot whose pixels are those of a classic
// dialog. The picture is kept in the build's test folder for a person to look at.
#include "DialogFixture.h"

#include "present/Presenter.h"

#include "gdi/Png.h"
#include "support/ScopedEnv.h"

namespace test {
namespace {

class DialogSnapshotTest : public DialogTest {
protected:
    vl::test::ScopedEnv m_headless{"VL_PRESENTER", "headless"};
};

TEST_F(DialogSnapshotTest, ButtonsHaveRaisedFacesAndTextControlsShowInk)
{
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    UpdateWindow(dialog);
    Pump();
    ASSERT_EQ(vl::present::SnapshotWindow(dialog, VL_DIALOG_SNAPSHOT), 0);
    auto shot = vl::gdi::ReadPng(VL_DIALOG_SNAPSHOT);
    ASSERT_NE(shot, nullptr);
    RECT window;
    GetWindowRect(dialog, &window);
    auto at = [&](HWND control, int x, int y) {
        RECT r;
        GetWindowRect(control, &r);
        if (x < 0)
            x += r.right - r.left;
        if (y < 0)
            y += r.bottom - r.top;
        return vl::gdi::ToColorRef(shot->At(r.left - window.left + x, r.top - window.top + y));
    };
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : {IDCANCEL, IDC_DISABLED}) {
        HWND button = GetDlgItem(dialog, id);
        EXPECT_EQ(at(button, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << id;
        EXPECT_EQ(at(button, -1, -1), GetSysColor(COLOR_3DDKSHADOW)) << id;
        EXPECT_EQ(at(button, -2, -2), GetSysColor(COLOR_BTNSHADOW)) << id;
        EXPECT_EQ(at(button, 3, 3), face) << id;
    }
    // Edits and lists paint themselves on the window background, not the dialog's face.
    for (int id : {IDC_NAME, IDC_LIST}) {
        HWND c = GetDlgItem(dialog, id);
        RECT r;
        GetWindowRect(c, &r);
        EXPECT_EQ(at(c, (r.right - r.left) / 2, (r.bottom - r.top) / 2), GetSysColor(COLOR_WINDOW)) << id;
    }
    HWND ok = GetDlgItem(dialog, IDOK);
    EXPECT_EQ(at(ok, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(at(ok, 1, 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    for (int id : {IDC_LABEL, IDC_REMEMBER, IDC_SLOW, IDOK}) {
        HWND c = GetDlgItem(dialog, id);
        RECT r;
        GetClientRect(c, &r);
        const COLORREF ground = at(c, r.right / 2, 1);
        int ink = 0;
        for (int y = 2; y < r.bottom - 2; ++y)
            for (int x = 2; x < r.right - 2; ++x)
                ink += at(c, x, y) != ground;
        EXPECT_GT(ink, 10) << id;
    }
}

} // namespace
} // namespace test
