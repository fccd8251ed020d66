// Selecting, describing and deleting objects.
#include "DeviceContext.h"
#include "Font.h"

#include <algorithm>
#include <cstring>

using namespace vl::gdi;

namespace {

// Without a buffer the answer is the size the caller needs. Otherwise the record is cut to the
// buffer, and the count of bytes copied is returned, 0 for a zero or negative size.
int CopyOut(const void* record, int recordSize, int size, LPVOID buffer)
{
    if (!buffer)
        return recordSize;
    const int n = std::min(size, recordSize);
    if (n <= 0)
        return 0;
    std::memcpy(buffer, record, static_cast<size_t>(n));
    return n;
}

template <typename Record>
int CopyOut(const Record& record, int size, LPVOID buffer)
{
    return CopyOut(&record, static_cast<int>(sizeof record), size, buffer);
}

// The old handle is read first because the assignment releases it, which may complete a deferred
// deletion. The new object is retained before the old one is let go, so selecting the same object
// again never drops its count to zero.
HGDIOBJ Swap(Selection& slot, HGDIOBJ h, std::shared_ptr<GdiObject> object)
{
    HGDIOBJ previous = slot.Handle();
    slot = Selection(h, std::move(object));
    return previous;
}

} // namespace

// On failure the result is nullptr and the DC keeps what it had selected.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return nullptr;
    std::shared_ptr<GdiObject> o = ObjectTable::Resolve(object);
    if (!o)
        return nullptr;
    DcState& s = dc->State();
    switch (o->Type()) {
    case ObjectType::Pen: return Swap(s.pen, object, std::move(o));
    case ObjectType::Brush: return Swap(s.brush, object, std::move(o));
    case ObjectType::Font: return Swap(s.font, object, std::move(o));
    case ObjectType::Bitmap:
        // Bitmaps can only be selected into memory DCs.
        if (!dc->IsMemory()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return Swap(s.bitmap, object, std::move(o));
    case ObjectType::Region:
        // A region goes to the clipping code and not into a Selection, so the result is
        // SelectClipRgn's region code cast to a handle. It is not a previous object and must not
        // be selected back.
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(hdc, static_cast<HRGN>(object))));
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
}

// Hands out the bare handle without counting a selection; the DC state remains the holder.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return nullptr;
    const DcState& s = dc->State();
    switch (type) {
    case OBJ_PEN: return s.pen.Handle();
    case OBJ_BRUSH: return s.brush.Handle();
    case OBJ_FONT: return s.font.Handle();
    case OBJ_BITMAP: return s.bitmap.Handle();
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto o = ObjectTable::Resolve(object);
    // DCs and icons have their own deletion functions.
    if (!o || o->Type() == ObjectType::DC || o->Type() == ObjectType::MemDC || o->Type() == ObjectType::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Drops the local reference first, so that an object with no other holder dies inside Delete.
    o.reset();
    return ObjectTable::Delete(object) ? TRUE : FALSE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    auto o = ObjectTable::Resolve(object);
    // Icons have no OBJ_ value to report. The other enumerators equal their OBJ_ constants, which
    // is what makes the cast below valid.
    if (!o || o->Type() == ObjectType::Icon) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(o->Type());
}

int GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    auto o = ObjectTable::Resolve(object);
    if (!o)
        return 0;
    switch (o->Type()) {
    case ObjectType::Pen: return CopyOut(static_cast<Pen&>(*o).Log(), size, buffer);
    case ObjectType::Brush: return CopyOut(static_cast<Brush&>(*o).Log(), size, buffer);
    case ObjectType::Font: return CopyOut(static_cast<Font&>(*o).Log(), size, buffer);
    case ObjectType::Bitmap: {
        const Bitmap& b = static_cast<Bitmap&>(*o);
        const Surface& s = *b.SurfacePtr();
        // Monochrome rows are rounded up to 16-bit words: 17 pixels take (17 + 15) / 16 * 2 = 4
        // bytes. Other bitmaps are described as four bytes per pixel.
        const LONG widthBytes = b.BitsPixel() == 1 ? (s.Width() + 15) / 16 * 2 : s.Width() * 4;
        const BITMAP bm{0, s.Width(), s.Height(), widthBytes, 1, static_cast<WORD>(b.BitsPixel()), nullptr};
        return CopyOut(bm, size, buffer);
    }
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
}
