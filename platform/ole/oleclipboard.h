// The clipboard seen as a data object. A source put there is rendered at once, format by
// format, into the desktop's clipboard (so other processes read it by content), and the
// object is kept until someone else takes the clipboard, it is flushed, or the thread that
// put it leaves the object model. Each call needs OleInitialize on the calling thread
// (CO_E_NOTINITIALIZED otherwise).
#pragma once

#include "dataobject.h"

// Empties the clipboard and offers every HGLOBAL format of `pDataObj` (content aspect);
// NULL only empties it. CLIPBRD_E_CANT_OPEN while another has the clipboard open.
HRESULT OleSetClipboard(LPDATAOBJECT pDataObj);
// A data object over whatever the clipboard holds when it is asked, from any process.
HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj);
// Lets go of the source; its data stays on the clipboard.
HRESULT OleFlushClipboard();
// S_OK while `pDataObj` is the source whose data the clipboard still holds, else S_FALSE.
HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj);

namespace vl::ole {

// Flushes the clipboard when this thread put the source there (its OLE use ends).
void FlushClipboardOfThread();

} // namespace vl::ole
