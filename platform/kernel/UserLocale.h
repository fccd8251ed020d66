// The one locale of the layer, US English, and the identifiers that name it.
#pragma once

#include "text.h"

namespace vl::kernel {

constexpr LCID kUsEnglish = 0x0409;

// Whether `locale` names the layer's locale: the user's, the system's or US English.
bool IsKnownLocale(LCID locale);

} // namespace vl::kernel
