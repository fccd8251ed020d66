// An IEnumFORMATETC over a fixed list of formats, for every data object of the layer.
#pragma once

#include "dataobject.h"

#include <vector>

namespace vl::ole {

// One reference, the caller's. Target devices are not carried: each ptd is NULL.
IEnumFORMATETC* NewFormatEnumerator(std::vector<FORMATETC> formats);

} // namespace vl::ole
