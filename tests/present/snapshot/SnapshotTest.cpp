// Snapshots: a window with its children, from its top-level window's pixels, as a PNG.
#include "present/Presenter.h"

#include "user/support/WindowTest.h"

#include "gdi/Png.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <cerrno>

using test::MakeWindow;

namespace {

// Checks SnapshotWindow by writing PNG files, reading them back and comparing single pixels with
// system colours. Two window classes that differ only in background brush are nested, so the
// colour at a point tells which window was painted there. The headless presenter is chosen through
// the environment, and the files go to a temporary directory owned by the fixture.
class Snapshot : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        RegisterBrushed("Face", COLOR_BTNFACE);
        RegisterBrushed("Ink", COLOR_HIGHLIGHT);
    }

    static void RegisterBrushed(const char* name, int color)
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &test::Recorder::Proc;
        // A class background may be a system colour index plus one cast to a brush; the one keeps
        // index 0 from looking like no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(color + 1));
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }

    static COLORREF At(const vl::gdi::Surface& s, int x, int y) { return vl::gdi::ToColorRef(s.At(x, y)); }

    // A member is built before SetUp runs, so the presenter is already chosen when the first
    // window is made.
    vl::test::ScopedEnv m_headless{"VL_PRESENTER", "headless"};
    vl::test::TempDir m_dir;
};

TEST_F(Snapshot, AWindowIsWrittenWithItsFrameAndChildrenAndAChildIsCroppedToItself)
{
    HWND top = MakeWindow("Snap", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, nullptr, 40, 30, 160, 100, "Face");
    HWND panel = MakeWindow("panel", WS_CHILD | WS_VISIBLE, top, 10, 10, 80, 50, "Ink");
    MakeWindow("inner", WS_CHILD | WS_VISIBLE, panel, 20, 20, 20, 10, "Face");
    test::Pump();
    EXPECT_STREQ(vl::present::ThePresenter().Name(), "headless");

    ASSERT_EQ(vl::present::SnapshotWindow(top, m_dir / "top.png"), 0);
    auto whole = vl::gdi::ReadPng(m_dir / "top.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->Width(), 160);
    EXPECT_EQ(whole->Height(), 100);
    // One pixel of frame plus half the caption height lands in the middle of the caption bar; x =
    // 150 of 160 stays clear of the short title at the left.
    const int captionY = 1 + GetSystemMetrics(SM_CYCAPTION) / 2;
    EXPECT_EQ(At(*whole, 150, captionY), GetSysColor(COLOR_ACTIVECAPTION));
    RECT topWindow;
    GetWindowRect(top, &topWindow);
    POINT client{0, 0};
    ClientToScreen(top, &client);
    // The picture starts at the window's corner, not the client area's, so child positions need
    // this frame offset added.
    const int ox = client.x - topWindow.left, oy = client.y - topWindow.top;
    EXPECT_EQ(At(*whole, ox + 5, oy + 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(*whole, ox + 10 + 5, oy + 10 + 5), GetSysColor(COLOR_HIGHLIGHT));
    // The inner window covers 20 to 39 by 20 to 29 inside the panel, so panel point (25, 25) lies
    // in it.
    EXPECT_EQ(At(*whole, ox + 10 + 25, oy + 10 + 25), GetSysColor(COLOR_BTNFACE));

    ASSERT_EQ(vl::present::SnapshotWindow(panel, m_dir / "panel.png"), 0);
    auto part = vl::gdi::ReadPng(m_dir / "panel.png");
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Width(), 80);
    EXPECT_EQ(part->Height(), 50);
    EXPECT_EQ(At(*part, 0, 0), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(*part, 25, 25), GetSysColor(COLOR_BTNFACE));
    // (79, 49) is the last pixel of an 80 by 50 picture, which shows the crop ends at the panel's
    // own edge.
    EXPECT_EQ(At(*part, 79, 49), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(Snapshot, ABadWindowOrPathWritesNothing)
{
    HWND w = MakeWindow("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 20, 20, "Face");
    // The handle is kept after the window is gone, to pass a value that no longer names a window.
    DestroyWindow(w);
    EXPECT_EQ(vl::present::SnapshotWindow(w, m_dir / "gone.png"), EINVAL);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "gone.png"));
    HWND live = MakeWindow("live", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 20, 20, "Face");
    EXPECT_NE(vl::present::SnapshotWindow(live, m_dir / "no/such/dir/x.png"), 0);
}

} // namespace
