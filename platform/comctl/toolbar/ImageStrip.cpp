/*
 * Each added bitmap is copied into a 32-bit one owned here until destruction, and is recorded with
 * the run of image numbers it covers. Strips of 5 and 3 images cover 0 to 4 and 5 to 7, so Draw
 * finds image 6 as the second picture of the second strip. The image size is not stored; the
 * caller passes it both when adding and when drawing.
 */
#include "comctl/toolbar/ImageStrip.h"

#include "user/bitmaps.h"

namespace vl::comctl {

namespace {

// A memory DC holding `bitmap` for as long as it lives.
class BitmapDC {
public:
    explicit BitmapDC(HBITMAP bitmap) : m_dc(CreateCompatibleDC(nullptr)), m_old(SelectObject(m_dc, bitmap)) {}
    ~BitmapDC()
    {
        // A bitmap cannot be deleted while selected into a DC, so the old object goes back first.
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Dark pixels are the picture's ink; the light ones are its ground.
bool IsInk(COLORREF c)
{
    // The weights add up to 100, which keeps luma within 0 to 255: pure red gives 76 and is ink,
    // pure green gives 150 and is ground.
    const int luma = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
    return luma < 128;
}

} // namespace

ImageStrip::~ImageStrip()
{
    for (const Strip& strip : m_strips)
        DeleteObject(strip.bitmap);
}

int ImageStrip::Add(HBITMAP source, int count, SIZE imageSize)
{
    BITMAP info{};
    if (!source || GetObjectA(source, sizeof info, &info) != sizeof info || info.bmWidth <= 0 || info.bmHeight <= 0)
        return -1;
    // Rounds down: a strip 100 pixels wide holds six 16-pixel images.
    if (count <= 0)
        count = imageSize.cx > 0 ? static_cast<int>(info.bmWidth / imageSize.cx) : 0;
    if (count <= 0)
        return -1;
    HBITMAP copy = CreateBitmap(info.bmWidth, info.bmHeight, 1, 32, nullptr);
    if (!copy)
        return -1;
    {
        // The inner scope lets go of both bitmaps before Add returns; AddResource deletes its
        // source right after.
        BitmapDC from(source), to(copy);
        BitBlt(to.Get(), 0, 0, info.bmWidth, info.bmHeight, from.Get(), 0, 0, SRCCOPY);
    }
    m_strips.push_back({copy, m_count, count});
    m_count += count;
    return m_count - count;
}

int ImageStrip::AddResource(HINSTANCE module, UINT_PTR id, int count, SIZE imageSize)
{
    HBITMAP bitmap = LoadBitmapA(module, MAKEINTRESOURCEA(id));
    if (!bitmap)
        return -1;
    const int first = Add(bitmap, count, imageSize);
    DeleteObject(bitmap);
    return first;
}

void ImageStrip::Draw(HDC dc, int index, int x, int y, SIZE imageSize, bool disabled) const
{
    for (const Strip& strip : m_strips) {
        if (index < strip.first || index >= strip.first + strip.count)
            continue;
        BitmapDC from(strip.bitmap);
        const int left = (index - strip.first) * imageSize.cx;
        if (!disabled) {
            BitBlt(dc, x, y, imageSize.cx, imageSize.cy, from.Get(), left, 0, SRCCOPY);
            return;
        }
        const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
        // The highlight goes first, one pixel right and down, and the shadow then covers it at the
        // true place. In the other order the highlight would overwrite parts of the shadow.
        for (const auto& [dx, colour] : {std::pair{1, highlight}, std::pair{0, shadow}}) {
            for (int row = 0; row < imageSize.cy; ++row) {
                for (int column = 0; column < imageSize.cx; ++column) {
                    if (IsInk(GetPixel(from.Get(), left + column, row)))
                        SetPixel(dc, x + column + dx, y + row + dx, colour);
                }
            }
        }
        return;
    }
}

} // namespace vl::comctl
