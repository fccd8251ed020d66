// The list view and image list wrappers: rows, texts and data through CListCtrl, and the
// image list an object owns.
#include "user/support/WindowTest.h"

#include "afx/ThreadState.h"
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
    // The arguments are row, then column: this sets the "Size" cell of "second".
    EXPECT_TRUE(list.SetItemText(1, 1, "2 KB"));
    EXPECT_TRUE(list.SetItemData(1, 42));
    EXPECT_EQ(CString(list.GetItemText(1, 1)), CString("2 KB"));
    EXPECT_EQ(list.GetItemData(1), 42u);
    // The second argument is the new state and the third the mask of bits to change, so other
    // state bits stay as they are.
    EXPECT_TRUE(list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED));
    // -1 starts the search before the first row, so row 0 is examined too.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 60);

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_MASK, 1, 1));
    // Saved now because the object gives up its handle in DeleteImageList, and the last check
    // still needs it.
    const HIMAGELIST handle = images.GetSafeHandle();
    EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
    EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
    // Gives back the previous list and detaches it. Without LVS_SHAREIMAGELISTS a list view
    // destroys the image lists it still holds, and DeleteImageList below would then act on a dead
    // handle.
    EXPECT_EQ(list.SetImageList(nullptr, LVSIL_SMALL), &images);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 1);
    list.DestroyWindow();
    EXPECT_TRUE(images.DeleteImageList());
    EXPECT_EQ(ImageList_GetImageCount(handle), 0) << "the handle is gone";
}

// A 4x4 bitmap of one colour, drawn through the framework's DC and brush.
void FillBitmap(CBitmap& bitmap, COLORREF colour)
{
    CDC dc;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 32, nullptr));
    CBitmap* pOld = dc.SelectObject(&bitmap);
    CBrush brush(colour);
    const RECT all{0, 0, 4, 4};
    dc.FillRect(&all, &brush);
    // A bitmap still selected into a DC cannot be used freely elsewhere, so it is released before
    // the caller adds it to an image list or selects it again.
    dc.SelectObject(pOld);
}

TEST_F(ListCtrlTest, AnImageListTakesAndDrawsTheFrameworksObjects)
{
    CBitmap red;
    FillBitmap(red, RGB(255, 0, 0));
    CImageList images;
    ASSERT_TRUE(images.Create(4, 4, ILC_COLOR32 | ILC_MASK, 1, 1));
    // The mask colour, magenta, does not occur in the red bitmap, so the whole image stays opaque.
    EXPECT_EQ(images.Add(&red, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.Add(static_cast<CBitmap*>(nullptr), RGB(255, 0, 255)), -1);

    CBitmap canvas;
    // White, so that a red pixel can only come from the image list.
    FillBitmap(canvas, RGB(255, 255, 255));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* pOld = dc.SelectObject(&canvas);
    EXPECT_TRUE(images.Draw(&dc, 0, POINT{0, 0}, ILD_NORMAL));
    EXPECT_EQ(::GetPixel(dc, 2, 2), RGB(255, 0, 0));
    dc.SelectObject(pOld);
}

TEST_F(ListCtrlTest, ImageListsAndTheLabelEditComeBackAsFrameworkObjects)
{
    HWND form = test::MakeWindow("Form", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 200);
    CListCtrl list;
    // LVS_SHAREIMAGELISTS keeps the control from destroying the image list set below, and
    // LVS_EDITLABELS is what lets EditLabel open an edit control.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_ICON | LVS_EDITLABELS | LVS_SHAREIMAGELISTS, RECT{0, 0, 300, 200},
                            CWnd::FromHandle(form), 5));
    ASSERT_EQ(list.InsertItem(0, "first", 0), 0);

    // A list some other code made: a temporary object that leaves the list alive at idle time.
    CBitmap blue;
    FillBitmap(blue, RGB(0, 0, 255));
    CImageList made;
    ASSERT_TRUE(made.Create(4, 4, ILC_COLOR32, 1, 1));
    ASSERT_EQ(made.Add(&blue, RGB(255, 0, 255)), 0);
    // After Detach no framework object owns the handle, so GetImageList has to wrap it in a
    // temporary one.
    const HIMAGELIST hForeign = made.Detach();
    ::SendMessageA(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(hForeign));
    CImageList* pForeign = list.GetImageList(LVSIL_NORMAL);
    ASSERT_NE(pForeign, nullptr);
    EXPECT_EQ(pForeign->m_hImageList, hForeign);
    EXPECT_EQ(CImageList::FromHandlePermanent(hForeign), nullptr);
    // Deletes the temporary wrapper, so pForeign must not be used from here on. The count of 1
    // shows that the image list behind it survived.
    ASSERT_TRUE(AfxDeleteTempMaps());
    EXPECT_EQ(ImageList_GetImageCount(hForeign), 1);

    POINT at{};
    // Unlike the wrapper above, this object is in the permanent map and belongs to the caller, who
    // deletes it.
    CImageList* pDrag = list.CreateDragImage(0, &at);
    ASSERT_NE(pDrag, nullptr);
    EXPECT_EQ(pDrag->GetImageCount(), 1);
    EXPECT_EQ(CImageList::FromHandlePermanent(pDrag->m_hImageList), pDrag);
    delete pDrag;
    // There is no item 7, so no object is made and nothing needs deleting.
    EXPECT_EQ(list.CreateDragImage(7, &at), nullptr);

    // The edit control exists only while a label is being edited.
    EXPECT_EQ(list.GetEditControl(), nullptr);
    CEdit* pEdit = list.EditLabel(0);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(list.GetEditControl(), pEdit);
    pEdit->LimitText(5);
    EXPECT_EQ(pEdit->GetLimitText(), 5u);

    // The window goes first, so the control no longer refers to the image list when it is
    // destroyed. That the destroy succeeds shows the control left it alone.
    list.DestroyWindow();
    EXPECT_TRUE(ImageList_Destroy(hForeign));
}

} // namespace
