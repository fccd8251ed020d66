/*
 * Covers the lifetime and type checks of GDI handles: what happens to a call that gets a deleted,
 * foreign or wrongly typed handle, and when a deleted object really goes away. An object in use by
 * a DC outlives DeleteObject until the current and saved states let go of it, while stock objects
 * ignore deletion. Region contents are read and written through handles under the same checks.
 */
#include "gdi/GdiTestSupport.h"

#include "gdi/DrawingObjects.h"
#include "kernel/handles.h"
#include "kernel/sync.h"

using vl::test::MemoryCanvas;

namespace {

TEST(Handles, StaleAndForeignHandlesGiveInvalidHandle)
{
    HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    ASSERT_TRUE(DeleteObject(brush));
    HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    MemoryCanvas c(2, 2);
    const RECT r{0, 0, 1, 1};

    struct Case { const char* what; bool failed; };
    // The failing call is evaluated as the argument, so GetLastError runs right after it. Storing
    // the results first keeps the test macros from coming between the two.
    auto invalid = [](bool failed) { return failed && GetLastError() == ERROR_INVALID_HANDLE; };
    SetLastError(0);
    const bool deletedTwice = invalid(!DeleteObject(brush));
    const bool staleSelected = invalid(SelectObject(c.DC(), brush) == nullptr);
    const bool staleFill = invalid(!FillRect(c.DC(), &r, brush));
    const bool brushAsDC = invalid(!Rectangle(reinterpret_cast<HDC>(GetStockObject(BLACK_BRUSH)), 0, 0, 1, 1));
    const bool kernelHandle = invalid(GetObjectType(event) == 0);
    const bool garbage = invalid(GetPixel(reinterpret_cast<HDC>(static_cast<uintptr_t>(0x123457)), 0, 0) == CLR_INVALID);
    // A DC is released with DeleteDC only. The refusal must leave it working, since the canvas
    // still owns it.
    const bool dcAsObject = invalid(!DeleteObject(c.DC()));
    const Case cases[] = {{"deleted twice", deletedTwice}, {"stale selected", staleSelected},
                          {"stale fill", staleFill}, {"brush as DC", brushAsDC},
                          {"kernel handle", kernelHandle}, {"garbage", garbage}, {"DC as object", dcAsObject}};
    for (const Case& k : cases)
        EXPECT_TRUE(k.failed) << k.what;
    CloseHandle(event);

    // A new object in the old slot does not make the stale handle valid again.
    HBRUSH fresh = CreateSolidBrush(RGB(2, 2, 2));
    EXPECT_NE(fresh, brush);
    EXPECT_EQ(GetObjectType(brush), 0u);
    DeleteObject(fresh);
}

TEST(Handles, DeletingASelectedObjectWaitsUntilItIsDeselected)
{
    MemoryCanvas c(4, 4);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(c.DC(), red);
    // The pen now has two holders, the DC's current state and the saved one, and each must release
    // it before it goes away.
    const int saved = SaveDC(c.DC());
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_EQ(GetObjectType(red), 0u);  // gone for everyone else
    MoveToEx(c.DC(), 0, 0, nullptr);
    LineTo(c.DC(), 4, 0);
    EXPECT_EQ(c.At(1, 0), RGB(255, 0, 0));
    SelectObject(c.DC(), old);
    // The saved state still holds it: restoring brings it back.
    ASSERT_TRUE(RestoreDC(c.DC(), saved));
    EXPECT_EQ(GetCurrentObject(c.DC(), OBJ_PEN), static_cast<HGDIOBJ>(red));
    MoveToEx(c.DC(), 0, 1, nullptr);
    LineTo(c.DC(), 4, 1);
    EXPECT_EQ(c.At(1, 1), RGB(255, 0, 0));
    // The deleted pen is still returned as the previous object. This also drops its last holder,
    // so the next DeleteObject finds nothing.
    EXPECT_EQ(SelectObject(c.DC(), old), static_cast<HGDIOBJ>(red));
    EXPECT_FALSE(DeleteObject(red));
}

TEST(Handles, StockObjectsSurviveDeletion)
{
    HGDIOBJ black = GetStockObject(BLACK_PEN);
    // Deleting a stock object reports success but leaves it in place.
    EXPECT_TRUE(DeleteObject(black));
    EXPECT_EQ(GetObjectType(black), static_cast<DWORD>(OBJ_PEN));
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

TEST(Handles, RegionContentsAreReadAndReplacedOnlyThroughRegionHandles)
{
    HRGN rgn = CreateRectRgn(0, 0, 10, 10);
    vl::gdi::Region holed(RECT{0, 0, 20, 20});
    holed.Subtract(RECT{5, 5, 10, 10});
    // Writing replaces the old 10x10 contents, which is why (19, 19) is inside afterwards and (7,
    // 7) falls in the hole.
    ASSERT_TRUE(vl::gdi::WriteRegion(rgn, holed));
    vl::gdi::Region read;
    ASSERT_TRUE(vl::gdi::ReadRegion(rgn, &read));
    EXPECT_TRUE(read.Contains(19, 19));
    EXPECT_FALSE(read.Contains(7, 7));

    HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    EXPECT_FALSE(vl::gdi::ReadRegion(static_cast<HRGN>(brush), &read));
    DeleteObject(rgn);
    EXPECT_FALSE(vl::gdi::WriteRegion(rgn, holed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

} // namespace
