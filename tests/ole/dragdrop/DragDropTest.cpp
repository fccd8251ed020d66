// A drag from one window to a drop target in another window of the process, with the mouse
// moved by the automation layer while the source's thread runs the drag loop.
#include "automation/WindowTarget.h"
#include "ole/MemoryDataObject.h"
#include "ole/ole.h"
#include "kernel/globalmem.h"
#include "ole/support/OleThread.h"
#include "ole/support/RecordingTarget.h"
#include "ole/support/UiThread.h"
#include "user/Input.h"
#include "user/user.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

using vl::automation::DragArgs;
using vl::test::RecordingTarget;

constexpr int kWellId = 10;
// The effects a target may choose from; an answer outside them is cut down to these.
constexpr DWORD kOffered = DROPEFFECT_COPY | DROPEFFECT_MOVE;

// The source's rules: Escape cancels, releasing the left button drops.
class ButtonSource final : public vl::ole::UnknownObject<IDropSource, IID_IDropSource> {
public:
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override
    {
        // Escape is looked at first, so it cancels even when the button has gone up at the same
        // time.
        if (fEscapePressed)
            return DRAGDROP_S_CANCEL;
        return (grfKeyState & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD dwEffect) override
    {
        lastFeedback = dwEffect;
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    // The start value is no single drop effect, so a test can tell feedback of "none" from no
    // feedback at all.
    DWORD lastFeedback = 0xFFFF;
};

// What the source window's drag ended with; written on the window's thread.
struct DragOutcome {
    // The window's thread writes the fields while the test's thread reads them, so both sides take
    // this lock.
    std::mutex lock;
    bool ran = false;
    HRESULT result = E_FAIL;
    DWORD effect = 0xFFFF;
    DWORD lastFeedback = 0xFFFF;
};
// Shared by all tests here, and a finished drag leaves its values behind until the next one
// overwrites them.
DragOutcome g_outcome;

// A press on the source window drags two files.
LRESULT CALLBACK SourceProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_LBUTTONDOWN)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    auto* data = new vl::ole::MemoryDataObject;
    HGLOBAL files = vl::user::MakeDropFiles({"C:\\items\\a.itm", "C:\\items\\b c.itm"});
    data->AddData(CF_HDROP, files);
    // The data object made its own copy, so the block can go before the drag starts.
    GlobalFree(files);
    auto* source = new ButtonSource;
    DWORD effect = 0xFFFF;
    // Runs the whole drag inside the handling of the button press: the call returns only after a
    // drop or a cancel. The lock is taken afterwards, so it is never held while the loop runs.
    const HRESULT result = DoDragDrop(data, source, kOffered, &effect);
    {
        std::lock_guard guard(g_outcome.lock);
        g_outcome.ran = true;
        g_outcome.result = result;
        g_outcome.effect = effect;
        g_outcome.lastFeedback = source->lastFeedback;
    }
    // The creator's references are dropped last, as the feedback was still read from the source
    // above.
    source->Release();
    data->Release();
    return 0;
}

class DragDropTest : public testing::Test {
protected:
    // The windows, on a thread of their own; the sink's target answers with `answer`.
    void Start(DWORD answer)
    {
        // The test keeps this first reference to the end, so it can question the target after the
        // window has let go of it.
        m_target = new RecordingTarget(answer);
        m_ui = std::make_unique<vl::test::UiThread>(
            [this] {
                WNDCLASSA wc{};
                wc.lpfnWndProc = SourceProc;
                wc.lpszClassName = "DragSource";
                RegisterClassA(&wc);
                wc.lpfnWndProc = DefWindowProcA;
                wc.lpszClassName = "DragPlain";
                RegisterClassA(&wc);
                // The source covers x 0 to 200 and the sink x 300 to 500, side by side. The plain
                // window lies below the source, so a straight drag down to it stays clear of the
                // sink.
                m_source = Make("DragSource", "Source", WS_POPUP, 0, 0, 200, 150, nullptr);
                m_sink = Make("DragPlain", "Sink", WS_POPUP, 300, 0, 200, 150, nullptr);
                m_well = Make("DragPlain", "Well", WS_CHILD, 20, 20, 100, 60, m_sink);
                // Make passes no menu handle, which is where a child's id would go, so the id is
                // set afterwards.
                SetWindowLongPtrA(m_well, GWLP_ID, kWellId);
                m_plain = Make("DragPlain", "Plain", WS_POPUP, 0, 200, 200, 100, nullptr);
                // Only the sink is registered. The well inside it has no target of its own, which
                // is what makes a drop on the well climb to its parent.
                m_registered = RegisterDragDrop(m_sink, m_target);
            },
            [this] {
                // Revoked while the window still exists, and before the windows are destroyed.
                RevokeDragDrop(m_sink);
                // The well is not listed because it is a child of the sink and is destroyed with
                // it.
                for (HWND w : {m_source, m_sink, m_plain})
                    DestroyWindow(w);
            });
        ASSERT_EQ(m_registered, S_OK);
        EXPECT_EQ(vl::test::References(m_target), 2u) << "the window keeps its target";
        m_automation.WaitIdle();
    }
    void TearDown() override
    {
        // Has to come before the count is checked, since the reference held for the window is
        // dropped by the revoke on that thread.
        m_ui.reset();
        if (m_target) {
            EXPECT_EQ(vl::test::References(m_target), 1u) << "revoking let go of the target";
            m_target->Release();
        }
    }

    static HWND Make(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy, HWND parent)
    {
        return CreateWindowExA(0, cls, text, style | WS_VISIBLE, x, y, cx, cy, parent, nullptr, nullptr, nullptr);
    }

    void Drag(HWND to)
    {
        DragArgs args;
        const vl::automation::Outcome done = m_automation.Drag(m_source, to, args);
        ASSERT_TRUE(done.Ok()) << done.Failure();
        std::lock_guard guard(g_outcome.lock);
        // Without this check a drag that never began would be judged by the start values, or by
        // those of an earlier drag.
        ASSERT_TRUE(g_outcome.ran) << "the drag loop ended";
    }

    RecordingTarget* m_target = nullptr;
    std::unique_ptr<vl::test::UiThread> m_ui;
    vl::automation::WindowTarget m_automation;
    HWND m_source = nullptr, m_sink = nullptr, m_well = nullptr, m_plain = nullptr;
    HRESULT m_registered = E_FAIL;
};

TEST_F(DragDropTest, DropOnAChildReachesItsParentsTargetWithTheFiles)
{
    Start(DROPEFFECT_COPY | DROPEFFECT_LINK);
    Drag(m_well);
    EXPECT_EQ(m_target->Heard(), (std::vector<std::string>{"enter", "over", "drop C:\\items\\a.itm C:\\items\\b c.itm"}));
    EXPECT_EQ(g_outcome.result, DRAGDROP_S_DROP);
    // The target answers copy or link, 1 | 4, and the source offers copy or move, 1 | 2. Only
    // copy, 1, is in both.
    EXPECT_EQ(g_outcome.effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "within what the source offered";
    EXPECT_EQ(g_outcome.lastFeedback, static_cast<DWORD>(DROPEFFECT_COPY));
}

TEST_F(DragDropTest, ADropWhereNoTargetIsOrTheTargetRefusesIsCancelled)
{
    Start(DROPEFFECT_NONE);
    Drag(m_plain);
    EXPECT_TRUE(m_target->Heard().empty()) << "the path never crossed the sink";
    // The source asks for a drop when the button goes up, but without a willing target the drag
    // ends as a cancel.
    EXPECT_EQ(g_outcome.result, DRAGDROP_S_CANCEL);
    EXPECT_EQ(g_outcome.effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(g_outcome.lastFeedback, static_cast<DWORD>(DROPEFFECT_NONE));

    // Cleared so that the check in Drag speaks of the second drag and not of the first.
    g_outcome.ran = false;
    Drag(m_sink);
    // A target that answers "none" is still told of the mouse, but gets "leave" in place of the
    // drop.
    EXPECT_EQ(m_target->Heard(), (std::vector<std::string>{"enter", "over", "leave"}));
    EXPECT_EQ(g_outcome.result, DRAGDROP_S_CANCEL);
    EXPECT_EQ(g_outcome.effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

TEST_F(DragDropTest, EscapeCancelsAndTheTargetUnderTheMouseHearsItLeave)
{
    Start(DROPEFFECT_MOVE);
    // The first point lies in the source. The second is in the well, which covers x 320 to 420 and
    // y 20 to 80 on the screen, so the sink's target is the one to hear of it.
    POINT from{100, 75}, to{350, 75};
    ASSERT_TRUE(vl::user::InjectMouse(WM_MOUSEMOVE, from));
    ASSERT_TRUE(vl::user::InjectMouse(WM_LBUTTONDOWN, from));
    // Each step waits until the windows are idle, so the drag loop has dealt with one input before
    // the next arrives.
    m_automation.WaitIdle();
    vl::user::InjectMouse(WM_MOUSEMOVE, to);
    m_automation.WaitIdle();
    vl::user::InjectKey(VK_ESCAPE, true);
    vl::user::InjectKey(VK_ESCAPE, false);
    m_automation.WaitIdle();
    // The button goes up only after Escape has ended the drag; earlier it would have been a drop.
    vl::user::InjectMouse(WM_LBUTTONUP, to);
    m_automation.WaitIdle();
    // The mouse moved onto the target once and then stood still, so there is an "enter" but no
    // "over".
    EXPECT_EQ(m_target->Heard(), (std::vector<std::string>{"enter", "leave"}));
    std::lock_guard guard(g_outcome.lock);
    EXPECT_TRUE(g_outcome.ran);
    EXPECT_EQ(g_outcome.result, DRAGDROP_S_CANCEL);
    EXPECT_EQ(g_outcome.effect, static_cast<DWORD>(DROPEFFECT_NONE));
}

} // namespace
