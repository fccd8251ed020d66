// The stock objects every DC starts with.
#pragma once

#include "gdi.h"

namespace vl::gdi {

// A memory DC's bitmap before any other is selected: 1x1, monochrome.
HBITMAP StockBitmap();

} // namespace vl::gdi
