/*
 * Builds the predefined brushes, pens, fonts and the 1x1 bitmap, and hands out the same handles on
 * every request. The first call to GetStockObject or StockBitmap constructs the whole set; later
 * calls just read it. Each object is entered in ObjectTable with the stock flag set, so that
 * DeleteObject leaves it alone and the shared handles stay valid.
 */
#include "StockObjects.h"

#include "DrawingObjects.h"
#include "Font.h"

#include "kernel/text.h"

#include <array>

namespace vl::gdi {

namespace {

// Fields not given here stay zero, which leaves the width and the rest to the defaults. A face
// name is cut to LF_FACESIZE - 1 characters and always terminated.
LOGFONTA StockFont(LONG height, LONG weight, BYTE pitchAndFamily, const char* face)
{
    LOGFONTA log{};
    log.lfHeight = height;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitchAndFamily;
    lstrcpynA(log.lfFaceName, face, LF_FACESIZE);
    return log;
}

HGDIOBJ StockBrush(COLORREF color, UINT style = BS_SOLID)
{
    return ObjectTable::Insert(std::make_shared<Brush>(LOGBRUSH{style, color, 0}), true);
}

HGDIOBJ StockPen(COLORREF color, UINT style = PS_SOLID)
{
    // In a LOGPEN the x of the point is the width; y is not used.
    return ObjectTable::Insert(std::make_shared<Pen>(LOGPEN{style, {1, 0}, color}), true);
}

struct Stock {
    // Indexed directly by the stock constants. A number without an object, such as 9 between
    // NULL_PEN and OEM_FIXED_FONT, keeps its null handle.
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects{};
    HBITMAP bitmap = nullptr;

    Stock()
    {
        objects[WHITE_BRUSH] = StockBrush(RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = StockBrush(RGB(192, 192, 192));
        objects[GRAY_BRUSH] = StockBrush(RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = StockBrush(RGB(64, 64, 64));
        objects[BLACK_BRUSH] = StockBrush(RGB(0, 0, 0));
        objects[NULL_BRUSH] = StockBrush(0, BS_NULL);
        objects[WHITE_PEN] = StockPen(RGB(255, 255, 255));
        objects[BLACK_PEN] = StockPen(RGB(0, 0, 0));
        objects[NULL_PEN] = StockPen(0, PS_NULL);
        objects[OEM_FIXED_FONT] = InsertFont(StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal"), true);
        objects[ANSI_FIXED_FONT] = InsertFont(StockFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"), true);
        objects[ANSI_VAR_FONT] = InsertFont(StockFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"), true);
        objects[SYSTEM_FONT] = InsertFont(StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"), true);
        objects[DEVICE_DEFAULT_FONT] = InsertFont(StockFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"), true);
        objects[SYSTEM_FIXED_FONT] = InsertFont(StockFont(15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys"), true);
        // A negative height asks for the height of the characters, a positive one for that of the
        // whole cell.
        objects[DEFAULT_GUI_FONT] = InsertFont(StockFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"), true);
        // Kept outside the array because it has no stock index; only StockBitmap gives it out.
        bitmap = static_cast<HBITMAP>(ObjectTable::Insert(std::make_shared<Bitmap>(std::make_shared<Surface>(1, 1, true)), true));
    }
};

// Made once, on first use; never changed afterwards.
const Stock& TheStock()
{
    // Being local, it is built when first needed, not during static initialisation, and by one
    // thread even if several arrive together.
    static const Stock stock;
    return stock;
}

} // namespace

HBITMAP StockBitmap()
{
    return TheStock().bitmap;
}

} // namespace vl::gdi

HGDIOBJ GetStockObject(int index)
{
    const auto& objects = vl::gdi::TheStock().objects;
    // A gap in the numbering fails in the same way as an index out of range.
    if (index < 0 || index >= static_cast<int>(objects.size()) || !objects[index]) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return objects[index];
}
