// The drawing objects as framework objects: who owns a handle, the thread's map that gives
// each handle one object of the class its kind asks for, and what SelectObject hands back.
#include "GdiIds.h"

#include "afx/ThreadState.h"
#include "afx/afxwin.h"

#include <gtest/gtest.h>

namespace {

// Selects `object` into `dc` and checks that the object for the handle it replaced comes
// back, of class T, and that selecting that one again returns `object` itself.
template <class T>
void ExpectSelectHandsBackThePrevious(CDC& dc, T& object, UINT kind)
{
    // One helper serves four kinds of object, so the trace puts the class name into any failure
    // message.
    SCOPED_TRACE(object.GetRuntimeClass()->m_lpszClassName);
    // Read before the selection, because afterwards the DC no longer knows which handle it held.
    HGDIOBJ hBefore = ::GetCurrentObject(dc, kind);
    T* pOld = dc.SelectObject(&object);
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->m_hObject, hBefore);
    EXPECT_EQ(::GetCurrentObject(dc, kind), object.m_hObject);
    // Putting the old object back also takes `object` out of the DC, so its destructor can delete
    // a handle that no DC is using.
    EXPECT_EQ(dc.SelectObject(pOld), &object) << "the attached object stands for its handle";
}

TEST(GdiObjects, SelectObjectHandsBackThePreviousObjectOfItsKind)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif"));
    CBitmap bitmap;
    // A new memory DC holds a 1 by 1 monochrome bitmap, so this one is monochrome too. The test
    // needs just its handle.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 4, 4));

    ExpectSelectHandsBackThePrevious(dc, pen, OBJ_PEN);
    ExpectSelectHandsBackThePrevious(dc, brush, OBJ_BRUSH);
    ExpectSelectHandsBackThePrevious(dc, font, OBJ_FONT);
    ExpectSelectHandsBackThePrevious(dc, bitmap, OBJ_BITMAP);

    // The helper has put the DC's first pen back, so that pen is what comes out here. The pointer
    // has the base type, hence the check of the class at run time.
    CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
    ASSERT_NE(pOldPen, nullptr);
    EXPECT_TRUE(pOldPen->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(dc.SelectStockObject(-1), nullptr);
    // The cast picks the pen overload; a bare nullptr would fit several.
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
}

TEST(GdiObjects, TemporaryObjectsGoAtIdleAndLeaveTheirHandles)
{
    // Made by the plain API, so no framework object stands for this handle yet and FromHandle has
    // to supply a temporary one.
    HBRUSH hBrush = ::CreateSolidBrush(RGB(9, 9, 9));
    CBrush* pTemp = CBrush::FromHandle(hBrush);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(CGdiObject::FromHandle(hBrush), pTemp);
    EXPECT_EQ(CGdiObject::FromHandlePermanent(hBrush), nullptr);
    // This destroys the object behind pTemp, so pTemp must not be used from here on.
    ASSERT_TRUE(AfxDeleteTempMaps());
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH)) << "a stand-in never deletes its handle";

    // A handle of another kind is no object of that class; no handle is no object.
    EXPECT_EQ(CPen::FromHandle(reinterpret_cast<HPEN>(hBrush)), nullptr);
    EXPECT_EQ(CBitmap::FromHandle(nullptr), nullptr);
    // No framework object owned the brush, so the test deletes it itself.
    EXPECT_TRUE(::DeleteObject(hBrush));
}

TEST(GdiObjects, AnObjectOwnsItsHandleUntilDetached)
{
    // Both handles are kept outside the block so that what became of them can be checked after the
    // destructors have run.
    HGDIOBJ hOwned = nullptr;
    HGDIOBJ hKept = nullptr;
    {
        CBrush owned(RGB(1, 1, 1));
        hOwned = owned.m_hObject;
        EXPECT_EQ(CGdiObject::FromHandlePermanent(hOwned), &owned);
        EXPECT_FALSE(owned.CreateSolidBrush(RGB(2, 2, 2))) << "one handle an object";

        CPen kept(PS_SOLID, 1, RGB(0, 0, 0));
        // Detach hands the pen to the test and leaves `kept` empty, which is why its DeleteObject
        // then has nothing to delete and reports failure.
        hKept = kept.Detach();
        EXPECT_EQ(CGdiObject::FromHandlePermanent(hKept), nullptr);
        EXPECT_FALSE(kept.DeleteObject());
    }
    // GetObjectType gives 0 for a handle that is no longer an object: the owned brush went with
    // its object, the detached pen did not.
    EXPECT_EQ(::GetObjectType(hOwned), 0u);
    EXPECT_EQ(::GetObjectType(hKept), static_cast<DWORD>(OBJ_PEN));

    CPen other;
    // Attaching makes `other` the owner, so its DeleteObject ends the pen that was left over from
    // the block.
    ASSERT_TRUE(other.Attach(hKept));
    EXPECT_TRUE(other.DeleteObject());
    EXPECT_EQ(::GetObjectType(hKept), 0u);
    EXPECT_FALSE(other.Attach(nullptr));
}

TEST(GdiObjects, ABitmapLoadsFromTheModulesResources)
{
    CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(IDB_PICTURE));
    BITMAP info{};
    // GetBitmap returns the number of bytes it filled in, so a full record is the sign of success.
    ASSERT_EQ(picture.GetBitmap(&info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 2);
    EXPECT_EQ(info.bmHeight, 2);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(IDB_MISSING));
    // The error code shows that the load failed for want of the resource and not for some other
    // reason.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(missing.m_hObject, nullptr);
}

TEST(GdiObjects, AFontReadsBackItsRecord)
{
    LOGFONTA wanted{};
    // A negative height asks for the height of the characters, a positive one for that of the
    // cell. The sign therefore has to survive the round trip.
    wanted.lfHeight = -12;
    wanted.lfWeight = FW_BOLD;
    lstrcpynA(wanted.lfFaceName, "MS Sans Serif", LF_FACESIZE);
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&wanted));
    LOGFONTA got{};
    ASSERT_EQ(font.GetLogFont(&got), static_cast<int>(sizeof got));
    EXPECT_EQ(got.lfHeight, -12);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    EXPECT_STREQ(got.lfFaceName, "MS Sans Serif");
}

} // namespace
