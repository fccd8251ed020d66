// Icons: a colour image drawn through its mask, or through its alpha when it has one.
#pragma once

#include "DrawingObjects.h"

namespace vl::gdi {

class Icon : public GdiObject {
public:
    Icon(std::shared_ptr<Surface> image, std::shared_ptr<Surface> mask, bool hasAlpha)
        : GdiObject(ObjectType::Icon), m_image(std::move(image)), m_mask(std::move(mask)), m_hasAlpha(hasAlpha) {}
    const Surface& Image() const { return *m_image; }
    const Surface& Mask() const { return *m_mask; }
    bool HasAlpha() const { return m_hasAlpha; }

private:
    std::shared_ptr<Surface> m_image;
    std::shared_ptr<Surface> m_mask;
    bool m_hasAlpha;
};

// `mask` is monochrome and as large as `image`.
HICON InsertIcon(std::shared_ptr<Surface> image, std::shared_ptr<Surface> mask, bool hasAlpha);

} // namespace vl::gdi
