// Accelerators in a message loop: injected keys, the thread's key state, WM_COMMAND.
#include "user/support/Keys.h"
#include "user/support/WindowTest.h"

using test::MakeWindow;
using test::Recorder;

namespace {

// Focus sits in the child while the accelerators translate for the frame. The recorder can
// therefore tell by window name whether a key became a command or went on to the focused control.
class TranslateAcceleratorTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_frame = MakeWindow("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 300, 200);
        m_edit = MakeWindow("edit", WS_CHILD | WS_VISIBLE, m_frame, 0, 0, 100, 20);
        SetFocus(m_edit);
        // Without FSHIFT the first entry matches only while Shift is up and Control is down.
        // FVIRTKEY makes 'S' a virtual key code, so letter case plays no part.
        ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'S', 7}, {FVIRTKEY, VK_F5, 8}};
        m_table = CreateAcceleratorTableA(entries, 2);
        // Drops what creating, showing and focusing the windows recorded, so a test counts only
        // the messages it causes.
        Recorder::Get().Clear();
    }
    void TearDown() override
    {
        DestroyAcceleratorTable(m_table);
        WindowTest::TearDown();
    }

    // The loop of a frame window: accelerators first, then the usual translation.
    void RunLoop()
    {
        MSG msg;
        // Ends when the queue is empty. A translated message is neither translated further nor
        // dispatched, which is why its key never shows up at the edit.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (!TranslateAcceleratorA(m_frame, m_table, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
    }

    void Press(const std::vector<UINT>& held, UINT key)
    {
        test::InjectPress(held, key);
        RunLoop();
    }

    std::vector<WPARAM> Commands()
    {
        std::vector<WPARAM> commands;
        for (const auto& l : Recorder::Get().Of("frame", WM_COMMAND))
            commands.push_back(l.wParam);
        return commands;
    }

    HWND m_frame = nullptr, m_edit = nullptr;
    HACCEL m_table = nullptr;
};

TEST_F(TranslateAcceleratorTest, MatchingKeysBecomeCommandsToTheFrameAndOthersReachTheFocus)
{
    Press({VK_CONTROL}, 'S');
    Press({}, VK_F5);
    Press({}, 'S');
    Press({VK_CONTROL, VK_SHIFT}, 'S');
    // The low word is the table entry's id and the high word is 1 for an accelerator; a menu
    // choice would carry 0 there. Ctrl+S gives MAKEWPARAM(7, 1), which is 0x10007.
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{MAKEWPARAM(7, 1), MAKEWPARAM(8, 1)}));
    // The keys that hit were taken out of the loop; the others went on to the edit.
    std::vector<WPARAM> keys;
    for (const auto& l : Recorder::Get().Of("edit", WM_KEYDOWN))
        if (l.wParam != VK_CONTROL && l.wParam != VK_SHIFT)
            keys.push_back(l.wParam);
    EXPECT_EQ(keys, (std::vector<WPARAM>{'S', 'S'}));
}

TEST_F(TranslateAcceleratorTest, BadArgumentsTranslateNothing)
{
    MSG msg{};
    msg.hwnd = m_edit, msg.message = WM_KEYDOWN, msg.wParam = VK_F5;
    SetLastError(0);
    // The message itself would match the F5 entry, so each 0 below comes from the one bad argument
    // in its call.
    EXPECT_EQ(TranslateAcceleratorA(m_frame, reinterpret_cast<HACCEL>(m_frame), &msg), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ACCEL_HANDLE));
    EXPECT_EQ(TranslateAcceleratorA(reinterpret_cast<HWND>(0x777), m_table, &msg), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(TranslateAcceleratorA(m_frame, m_table, nullptr), 0);
    EXPECT_TRUE(Commands().empty());
}

} // namespace
