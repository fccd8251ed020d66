/*
 * Builds bitmap and icon data in memory, decodes it, and compares the resulting pixels with the
 * colours it was built from. MakeDib writes a header, palette and padded rows; MakeIco wraps such
 * images, adds a mask to each and puts a directory in front. The damage tests start from a valid
 * buffer and change a field or the stated size, so a refusal can be traced to that change. Pixel
 * lists are top row first, whatever order the rows are stored in.
 */
#include "gdi/GdiTestSupport.h"

#include "gdi/Dib.h"
#include "kernel/LittleEndian.h"

#include <climits>
#include <vector>

using vl::test::MemoryCanvas;

namespace {

const COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// A DIB as resources hold it; `pixels` are top row first.
std::vector<BYTE> MakeDib(int w, int h, int bpp, bool topDown, const std::vector<COLORREF>& pixels,
                          const std::vector<COLORREF>& palette, int heightFactor = 1)
{
    // The 40-byte header is followed by four bytes per palette entry, and the rows are appended
    // later. Fields not set below stay zero, including the compression field at offset 16.
    std::vector<BYTE> d(40 + palette.size() * 4);
    SetDword(d.data(), 0, 40);
    SetDword(d.data(), 4, static_cast<DWORD>(w));
    // A negative height marks rows stored from the top down. Icons pass a factor of 2, because
    // their height field counts the colour rows and the mask rows together.
    SetDword(d.data(), 8, static_cast<DWORD>(topDown ? -h * heightFactor : h * heightFactor));
    SetWord(d.data(), 12, 1);
    SetWord(d.data(), 14, static_cast<WORD>(bpp));
    SetDword(d.data(), 32, static_cast<DWORD>(palette.size()));
    // Palette entries are stored as blue, green, red and a spare byte, so red belongs in bits 16
    // to 23, the reverse of a COLORREF.
    for (size_t i = 0; i < palette.size(); ++i)
        SetDword(d.data(), 40 + i * 4, GetRValue(palette[i]) << 16 | GetGValue(palette[i]) << 8 | GetBValue(palette[i]));
    // Rows are padded to four bytes: 3 pixels at 24 bits are 72 bits, which gives 12 bytes, 9 of
    // them used.
    const size_t stride = (static_cast<size_t>(w) * bpp + 31) / 32 * 4;
    for (int r = 0; r < h; ++r) {
        // In bottom-up order the first stored row is the picture's last.
        const int y = topDown ? r : h - 1 - r;
        std::vector<BYTE> row(stride);
        for (int x = 0; x < w; ++x) {
            const COLORREF c = pixels[static_cast<size_t>(y) * w + x];
            if (bpp <= 8) {
                size_t index = 0;
                // Every pixel colour must be in the palette, as the search has no other end. With
                // duplicates the first entry wins.
                while (palette[index] != c)
                    ++index;
                const int perByte = 8 / bpp;
                // The leftmost pixel takes the highest bits. At 4 bits per pixel, x = 0 shifts by
                // 4 and x = 1 by 0; at 1 bit, x = 1 shifts by 6.
                row[x / perByte] |= static_cast<BYTE>(index << ((perByte - 1 - x % perByte) * bpp));
            } else {
                BYTE* p = row.data() + x * (bpp / 8);
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
                if (bpp == 32)
                    p[3] = 0;
            }
        }
        d.insert(d.end(), row.begin(), row.end());
    }
    return d;
}

// The bitmap must not be selected into another DC. It is deselected at the end so that the caller
// can delete it.
void ExpectPixels(HBITMAP bitmap, int w, int h, const std::vector<COLORREF>& pixels, const char* what)
{
    ASSERT_NE(bitmap, nullptr) << what;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), pixels[static_cast<size_t>(y) * w + x]) << what << " at " << x << "," << y;
    SelectObject(dc, old);
    DeleteDC(dc);
}

TEST(Dib, DecodesEveryDepthInBothRowOrders)
{
    // The two rows of each picture differ, so decoding them in the wrong order fails.
    const std::vector<COLORREF> twoColour = {kWhite, RGB(0, 0, 0), kWhite, RGB(0, 0, 0), RGB(0, 0, 0), kWhite};
    const std::vector<COLORREF> colours = {kRed, kGreen, kBlue, kWhite, kBlue, kRed};
    struct Case { int bpp; const std::vector<COLORREF>* pixels; std::vector<COLORREF> palette; };
    const Case cases[] = {
        {1, &twoColour, {RGB(0, 0, 0), kWhite}},
        {4, &colours, {RGB(0, 0, 0), kRed, kGreen, kBlue, kWhite}},
        {8, &colours, {kWhite, kBlue, kGreen, kRed}},
        {24, &colours, {}},
        {32, &colours, {}},
    };
    for (const Case& c : cases)
        for (bool topDown : {false, true}) {
            const std::vector<BYTE> dib = MakeDib(3, 2, c.bpp, topDown, *c.pixels, c.palette);
            HBITMAP bmp = vl::gdi::BitmapFromDib(dib.data(), dib.size());
            const std::string what = std::to_string(c.bpp) + (topDown ? " top-down" : " bottom-up");
            ExpectPixels(bmp, 3, 2, *c.pixels, what.c_str());
            DeleteObject(bmp);
        }
}

TEST(Dib, RefusesDamagedData)
{
    const std::vector<COLORREF> pixels(6, kRed);
    const std::vector<BYTE> good = MakeDib(3, 2, 8, false, pixels, {kRed});
    // Each case overwrites four bytes at `offset` and states `size` as the length. The two cut
    // cases write the 40 that is already there, so only the length changes. At offset 12 the value
    // spans planes and depth, which is why 8 is repeated in its upper half.
    struct Case { const char* what; size_t offset; DWORD value; size_t size; };
    const Case cases[] = {
        {"header cut", 0, 40, 20},
        {"bits cut", 0, 40, good.size() - 1},
        {"header larger than data", 0, 4000, good.size()},
        {"zero width", 4, 0, good.size()},
        {"zero height", 8, 0, good.size()},
        {"most negative height", 8, 0x80000000u, good.size()},
        {"huge width", 4, 0x7FFFFFFF, good.size()},
        {"16 bits", 14, 16 | (1u << 16), good.size()},
        {"two planes", 12, 2 | (8u << 16), good.size()},
        {"compressed", 16, 1, good.size()},
        {"palette past 256", 32, 300, good.size()},
        {"palette past the end", 32, 0xFFFFFFFFu, good.size()},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        SetDword(bad.data(), c.offset, c.value);
        // Clearing the error first makes sure the code checked below was set by this call.
        SetLastError(0);
        EXPECT_EQ(vl::gdi::BitmapFromDib(bad.data(), c.size), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << c.what;
    }
    EXPECT_EQ(vl::gdi::BitmapFromDib(nullptr, 100), nullptr);
}

// An .ico file of square 24-bit images; pixel (0, 0) of each is transparent.
std::vector<BYTE> MakeIco(const std::vector<std::pair<int, COLORREF>>& images)
{
    // The file starts with a 6-byte header and one 16-byte directory entry per image; the image
    // data follows.
    std::vector<BYTE> file(6 + 16 * images.size());
    SetWord(file.data(), 2, 1);
    SetWord(file.data(), 4, static_cast<WORD>(images.size()));
    for (size_t i = 0; i < images.size(); ++i) {
        const int n = images[i].first;
        std::vector<COLORREF> pixels(static_cast<size_t>(n) * n, images[i].second);
        // Transparent pixels are black in the colour part, so combining them with the background
        // leaves it unchanged.
        pixels[0] = RGB(0, 0, 0);
        std::vector<BYTE> dib = MakeDib(n, n, 24, false, pixels, {}, 2);
        const size_t maskStride = (static_cast<size_t>(n) + 31) / 32 * 4;
        for (int r = 0; r < n; ++r) {
            std::vector<BYTE> row(maskStride);
            if (r == n - 1)
                row[0] = 0x80;  // bottom-up: the last row is the top one
            dib.insert(dib.end(), row.begin(), row.end());
        }
        // Inserting the image below can move the buffer, so this pointer is taken anew for each
        // image and not used after the insert.
        BYTE* e = file.data() + 6 + 16 * i;
        e[0] = static_cast<BYTE>(n);
        e[1] = static_cast<BYTE>(n);
        SetWord(e, 4, 1);
        SetWord(e, 6, 24);
        SetDword(e, 8, static_cast<DWORD>(dib.size()));
        // The image is appended next, so the current file size is its offset. With two images the
        // first starts at 38, and after 872 bytes of 16x16 data the second starts at 910.
        SetDword(e, 12, static_cast<DWORD>(file.size()));
        file.insert(file.end(), dib.begin(), dib.end());
    }
    return file;
}

TEST(Ico, ChoosesThePreferredSizeAndDrawsThroughTheMask)
{
    const std::vector<BYTE> ico = MakeIco({{16, kBlue}, {32, kRed}});
    // Without a stated size the 32-pixel image is chosen, hence the red. Drawn at (4, 4), it ends
    // at pixel 35.
    HICON icon = vl::gdi::IconFromIco(ico.data(), ico.size());
    ASSERT_NE(icon, nullptr);
    MemoryCanvas canvas(40, 40, kGreen);
    ASSERT_TRUE(DrawIcon(canvas.DC(), 4, 4, icon));
    EXPECT_EQ(canvas.At(4, 4), kGreen);  // masked out
    EXPECT_EQ(canvas.At(5, 4), kRed);
    EXPECT_EQ(canvas.At(35, 35), kRed);
    EXPECT_EQ(canvas.At(36, 36), kGreen);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(canvas.DC(), 0, 0, icon));

    HICON small = vl::gdi::IconFromIco(ico.data(), ico.size(), 16);
    MemoryCanvas fresh(40, 40, kGreen);
    // Zero width and height without DI_DEFAULTSIZE keep the icon's own 16 pixels, so (16, 16) is
    // still background.
    ASSERT_TRUE(DrawIconEx(fresh.DC(), 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(fresh.At(15, 15), kBlue);
    EXPECT_EQ(fresh.At(16, 16), kGreen);
    EXPECT_FALSE(DeleteObject(small));  // icons go through DestroyIcon
    DestroyIcon(small);
}

TEST(Ico, RefusesDamagedFiles)
{
    const std::vector<BYTE> good = MakeIco({{16, kBlue}});
    // `word` limits the write to two bytes where a neighbouring field must survive: four bytes at
    // offset 2 would also wipe the image count at 4. The mask case writes a zero over a zero, so
    // only the shorter size matters. A length of 0xFFFFFFFF added to the offset 22 would wrap to
    // 21 in 32 bits.
    struct Case { const char* what; size_t offset; DWORD value; bool word; size_t size; };
    const Case cases[] = {
        {"not an icon", 2, 2, true, good.size()},
        {"no images", 4, 0, true, good.size()},
        {"directory past the end", 4, 50, true, good.size()},
        {"image past the end", 6 + 12, 0x7FFFFFF0u, false, good.size()},
        {"image longer than the file", 6 + 8, 0xFFFFFFFFu, false, good.size()},
        {"mask cut", 0, 0, true, good.size() - 1},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bad = good;
        if (c.word)
            SetWord(bad.data(), c.offset, static_cast<WORD>(c.value));
        else
            SetDword(bad.data(), c.offset, c.value);
        EXPECT_EQ(vl::gdi::IconFromIco(bad.data(), c.size), nullptr) << c.what;
    }
}

} // namespace
