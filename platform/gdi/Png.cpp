/*
 * Converts surfaces to and from PNG with libpng's simplified API. Writing packs the pixels into
 * three-byte rows, encodes them in memory and only then replaces the file, so an encoding failure
 * leaves the old file alone. Reading decodes straight into a new surface with four bytes per
 * pixel.
 */
#include "Png.h"

#include "kernel/AtomicFile.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vl::gdi {

int WritePng(const Surface& surface, const std::string& hostPath)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.Width());
    image.height = static_cast<png_uint_32>(surface.Height());
    image.format = PNG_FORMAT_BGR;
    std::vector<BYTE> rows(static_cast<size_t>(surface.Width()) * surface.Height() * 3);
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x) {
            // A pixel holds blue in its low byte, then green, then red, which gives the BGR order
            // declared above. The top byte is dropped.
            const Pixel p = surface.At(x, y);
            BYTE* out = rows.data() + (static_cast<size_t>(y) * surface.Width() + x) * 3;
            out[0] = static_cast<BYTE>(p);
            out[1] = static_cast<BYTE>(p >> 8);
            out[2] = static_cast<BYTE>(p >> 16);
        }
    png_alloc_size_t length = 0;
    // With no buffer this call only reports the encoded size; the second call fills the string.
    if (!png_image_write_to_memory(&image, nullptr, &length, 0, rows.data(), 0, nullptr))
        return EIO;
    std::string encoded(length, '\0');
    if (!png_image_write_to_memory(&image, encoded.data(), &length, 0, rows.data(), 0, nullptr))
        return EIO;
    encoded.resize(length);
    return kernel::ReplaceFileAtomically(hostPath, encoded);
}

std::shared_ptr<Surface> ReadPng(const std::string& hostPath)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, hostPath.c_str()))
        return nullptr;
    image.format = PNG_FORMAT_BGRA;
    auto surface = std::make_shared<Surface>(static_cast<int>(image.width), static_cast<int>(image.height));
    // Stride 0 means tightly packed rows, so the surface's rows must lie one after another from
    // Row(0).
    if (!png_image_finish_read(&image, nullptr, surface->Row(0), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return surface;
}

} // namespace vl::gdi
