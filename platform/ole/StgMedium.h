// What the layer's data objects and the clipboard share about storage media.
#pragma once

#include "dataobject.h"

namespace vl::ole {

// A moveable block with the same bytes, which the caller owns; NULL when `source` is
// not a block or memory runs out.
HGLOBAL CopyGlobalBlock(HGLOBAL source);

} // namespace vl::ole
