// An image list: same-sized images, each a colour surface and a monochrome mask (white
// where the image is transparent), and an icon per image that draws both.
#pragma once

#include "comctl/imagelist.h"

#include "gdi/Surface.h"

#include <functional>
#include <memory>
#include <vector>

namespace vl::comctl {

class ImageList {
public:
    ImageList(int cx, int cy, bool masked) : m_cx(cx), m_cy(cy), m_masked(masked) {}
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    int Count() const { return static_cast<int>(m_icons.size()); }

    // Cuts `image` into as many images as it is wide; `transparent` says which of its
    // pixels the mask clears. The index of the first, or -1.
    int AddStrip(const gdi::Surface& image, const std::function<bool(int x, int y)>& transparent);
    // Replaces image `index`, or appends for -1; the image and mask are scaled to fit.
    int Replace(int index, const gdi::Surface& image, const gdi::Surface& mask, bool hasAlpha);
    BOOL Draw(int index, HDC dc, int x, int y, UINT style) const;

private:
    int Store(int index, std::shared_ptr<gdi::Surface> image, std::shared_ptr<gdi::Surface> mask, bool hasAlpha);

    int m_cx;
    int m_cy;
    bool m_masked;
    std::vector<HICON> m_icons;
};

// The open image lists behind their handles; guarded by a lock of its own.
HIMAGELIST InsertImageList(std::unique_ptr<ImageList> list);
// The list, or nullptr with ERROR_INVALID_HANDLE. The pointer stays valid until the
// handle is destroyed, which only its owner does.
ImageList* ResolveImageList(HIMAGELIST handle);
bool DestroyImageList(HIMAGELIST handle);

} // namespace vl::comctl
