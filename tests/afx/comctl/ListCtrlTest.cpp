// The list view and image list wrappers: rows, texts and data through CListCtrl, and the
// image list an object owns.
#include "user/support/WindowTest.h"

#include "afx/afxcmn.h"

#include <gtest/gtest.h>

namespace {

class ListCtrlTest : public test::WindowTest {};

TEST_F(ListCtrlTest, RowsTextsAndDataGoThroughTheListView)
{
    HWND form = test::MakeWindow("Form", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 200);
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 200}, CWnd::FromHandle(form), 5));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.InsertItem(0, "first"), 0);
    EXPECT_EQ(list.InsertItem(1, "second"), 1);
    EXPECT_TRUE(list.SetItemText(1, 1, "2 KB"));
    EXPECT_TRUE(list.SetItemData(1, 42));
    EXPECT_EQ(CString(list.GetItemText(1, 1)), CString("2 KB"));
    EXPECT_EQ(list.GetItemData(1), 42u);
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 60);

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_MASK, 1, 1));
    const HIMAGELIST handle = images.GetSafeHandle();
    EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), handle);
    list.SetImageList(nullptr, LVSIL_SMALL);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 1);
    list.DestroyWindow();
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(ImageList_GetImageCount(handle), 0) << "the handle is gone";
}

} // namespace
