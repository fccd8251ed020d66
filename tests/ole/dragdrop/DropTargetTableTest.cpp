// Registering and revoking drop targets: the errors a caller can meet.
#include "ole/ole.h"
#include "ole/support/OleThread.h"
#include "ole/support/RecordingTarget.h"
#include "user/user.h"

#include <gtest/gtest.h>

namespace {

TEST(DropTargetTable, RegistrationErrorsAndAStaleWindowsTargetStillLetGo)
{
    // The checks run on a thread of their own with OLE initialised around them, so nothing here
    // depends on the state of the test runner's thread.
    vl::test::OnOleThread([] {
        auto* target = new vl::test::RecordingTarget(DROPEFFECT_COPY);
        HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(RegisterDragDrop(window, nullptr), E_INVALIDARG);
        // The refused null target must not leave an entry behind.
        EXPECT_EQ(RevokeDragDrop(window), DRAGDROP_E_NOTREGISTERED);
        ASSERT_EQ(RegisterDragDrop(window, target), S_OK);
        EXPECT_EQ(RegisterDragDrop(window, target), DRAGDROP_E_ALREADYREGISTERED);
        // One reference is the test's and one the table's; the refused second registration added
        // none.
        EXPECT_EQ(vl::test::References(target), 2u);

        DestroyWindow(window);
        EXPECT_EQ(RegisterDragDrop(window, target), DRAGDROP_E_INVALIDHWND);
        // The entry outlives its window, and this call removes it. Only then does the next revoke
        // report the invalid handle.
        EXPECT_EQ(RevokeDragDrop(window), S_OK) << "the window is gone, its target is still let go";
        EXPECT_EQ(vl::test::References(target), 1u);
        EXPECT_EQ(RevokeDragDrop(window), DRAGDROP_E_INVALIDHWND);
        target->Release();
    });
}

} // namespace
