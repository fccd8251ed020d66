// The data object OleGetClipboard hands out: each question is put to the clipboard when it
// is asked, so it answers for whatever is there then, whoever put it.
#pragma once

#include "dataobject.h"

namespace vl::ole {

// One reference, the caller's.
IDataObject* NewClipboardDataObject();

} // namespace vl::ole
