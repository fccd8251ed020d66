// The wait cursor for the life of a long operation on this thread. Nested ones count; the
// first shows the window manager's wait cursor and the last puts back the cursor from before.
// While one lives, the framework's windows answer WM_SETCURSOR with the wait cursor.
#pragma once

#include "AfxDefs.h"

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after something (a message box) changed it.
    void Restore();
};

// How many wait cursors the calling thread has; 0 when it shows its ordinary cursor.
int AFXAPI AfxGetWaitCursorCount();
// Sets the wait cursor when the calling thread has one; FALSE when it has none.
BOOL AFXAPI AfxShowWaitCursor();
