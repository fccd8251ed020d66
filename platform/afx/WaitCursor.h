// The wait cursor for the life of a long operation on this thread. Nested ones count; the
// shape itself is the window manager's business once it has cursors, so for now the
// framework keeps only the count (AfxGetWaitCursorCount) that it will show by.
#pragma once

#include "AfxDefs.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something (a message box) changed it.
    void Restore() {}
};

// How many wait cursors the calling thread has; 0 when it shows its ordinary cursor.
int AFXAPI AfxGetWaitCursorCount();
