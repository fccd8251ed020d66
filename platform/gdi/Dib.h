// Reading device-independent bitmaps as resources store them (a BITMAPINFOHEADER, its
// colour table and the bits, without a file header) and icons as whole .ico files.
// Damaged data is refused with ERROR_INVALID_DATA; nothing is read past `size`.
#pragma once

#include "Surface.h"

#include <memory>

namespace vl::gdi {

struct DibImage {
    std::shared_ptr<Surface> color;  // 32-bit pixels; alpha kept only for icons
    std::shared_ptr<Surface> mask;   // icons: white where the screen shows through
    bool hasAlpha = false;
};

// 1, 4, 8, 24 and 32 bits per pixel, uncompressed, bottom-up or top-down. An icon image
// is twice as high as it says: its colour rows, then its AND mask.
bool DecodeDib(const BYTE* dib, size_t size, bool iconImage, DibImage& out);

HBITMAP BitmapFromDib(const BYTE* dib, size_t size);
// The image of `preferredSize` pixels square if the file has it (the most colours
// among those), else the largest.
HICON IconFromIco(const BYTE* ico, size_t size, int preferredSize = 32);

} // namespace vl::gdi
