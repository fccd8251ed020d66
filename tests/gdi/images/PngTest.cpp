/*
 * Draws on memory canvases, copies the pixels into a surface and passes that surface through the
 * PNG writer and reader. One test compares the whole image after a round trip and then tries a
 * path and contents that cannot work. The other draws a classic push button, checks single pixels
 * of its edges and leaves the picture in VL_REVIEW_DIR. WritePng reports success as 0, and ReadPng
 * reports failure as a null pointer.
 */
#include "gdi/GdiTestSupport.h"

#include "gdi/Png.h"
#include "support/TempDir.h"

#include <filesystem>

using vl::test::MemoryCanvas;

namespace {

// The pixels of a memory canvas, through the DC.
std::shared_ptr<vl::gdi::Surface> Snapshot(const MemoryCanvas& c, int w, int h)
{
    auto s = std::make_shared<vl::gdi::Surface>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s->Store(x, y, vl::gdi::ToPixel(c.At(x, y)));
    return s;
}

TEST(Png, WrittenSurfaceReadsBackPixelForPixel)
{
    MemoryCanvas c(17, 9);
    // One diagonal of differing colours: x = 0 gives (0, 255, 0) and x = 16 gives (240, 239, 48)
    // at row 7, so swapped channels, rows or columns would show up.
    for (int x = 0; x < 17; ++x)
        SetPixel(c.DC(), x, x % 9, RGB(x * 15, 255 - x, x * 3));
    auto original = Snapshot(c, 17, 9);
    vl::test::TempDir dir;
    ASSERT_EQ(vl::gdi::WritePng(*original, dir / "a.png"), 0);
    auto read = vl::gdi::ReadPng(dir / "a.png");
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Width(), 17);
    ASSERT_EQ(read->Height(), 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 17; ++x)
            ASSERT_EQ(read->At(x, y), original->At(x, y)) << x << "," << y;

    EXPECT_NE(vl::gdi::WritePng(*original, dir / "missing/a.png"), 0);
    EXPECT_EQ(vl::gdi::ReadPng(dir / "none.png"), nullptr);
    vl::test::TempDir other;
    {
        FILE* f = std::fopen((other / "fake.png").c_str(), "wb");
        std::fputs("not a png", f);
        std::fclose(f);
    }
    EXPECT_EQ(vl::gdi::ReadPng(other / "fake.png"), nullptr);
}

TEST(Png, ClassicButtonKeptForReview)
{
    const int w = 75, h = 23;
    MemoryCanvas c(w, h);
    RECT r{0, 0, w, h};
    FillRect(c.DC(), &r, GetSysColorBrush(COLOR_BTNFACE));
    // BF_ADJUST shrinks r to the area inside the edge, so the label drawn later is centred within
    // the border.
    DrawEdge(c.DC(), &r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
    SelectObject(c.DC(), GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(c.DC(), TRANSPARENT);
    SetTextColor(c.DC(), GetSysColor(COLOR_BTNTEXT));
    DrawTextA(c.DC(), "&Connect", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    EXPECT_EQ(c.At(5, 0), RGB(255, 255, 255));
    // The raised edge is two pixels deep on the right: black outside, grey inside.
    EXPECT_EQ(c.At(w - 1, 5), RGB(0, 0, 0));
    EXPECT_EQ(c.At(w - 2, 5), RGB(128, 128, 128));
    EXPECT_EQ(c.At(4, 4), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(c.CountNot({20, 4, 55, 19}, GetSysColor(COLOR_BTNFACE)), 20);

    std::filesystem::create_directories(VL_REVIEW_DIR);
    const std::string path = std::string(VL_REVIEW_DIR) + "/classic-button.png";
    ASSERT_EQ(vl::gdi::WritePng(*Snapshot(c, w, h), path), 0);
    EXPECT_NE(vl::gdi::ReadPng(path), nullptr);
}

} // namespace
