// The pictures of a toolbar's buttons: strips of equal-sized images laid side by side, each
// copied when added so that the caller's bitmap may go at once. Images are numbered across
// strips in the order they were added; their size is the toolbar's current bitmap size.
#pragma once

#include "gdi/gdi.h"

#include <vector>

namespace vl::comctl {

class ImageStrip {
public:
    ImageStrip() = default;
    ~ImageStrip();
    ImageStrip(const ImageStrip&) = delete;
    ImageStrip& operator=(const ImageStrip&) = delete;

    // The index of the first of the `count` images (as many as fit when 0), or -1.
    int Add(HBITMAP source, int count, SIZE imageSize);
    // A bitmap resource of `module`, as Add.
    int AddResource(HINSTANCE module, UINT_PTR id, int count, SIZE imageSize);
    int Count() const { return m_count; }
    // Image `index` with its top left at (x, y); a disabled one embossed in the 3-D colours.
    void Draw(HDC dc, int index, int x, int y, SIZE imageSize, bool disabled) const;

private:
    struct Strip {
        HBITMAP bitmap;
        int first;
        int count;
    };
    std::vector<Strip> m_strips;
    int m_count = 0;
};

} // namespace vl::comctl
