/*
 * Each thread's state holds a count and one saved cursor: constructors raise the count,
 * destructors lower it, and AfxShowWaitCursor sets the cursor again while the count is above zero.
 */
#include "WaitCursor.h"

#include "ThreadState.h"

CWaitCursor::CWaitCursor()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    HCURSOR hPrevious = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    // A nested object would save the wait cursor itself.
    if (pState->m_nWaitCursorCount++ == 0)
        pState->m_hcurWaitCursorRestore = hPrevious;
}

CWaitCursor::~CWaitCursor()
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (--pState->m_nWaitCursorCount == 0)
        ::SetCursor(pState->m_hcurWaitCursorRestore);
}

void CWaitCursor::Restore()
{
    AfxShowWaitCursor();
}

int AfxGetWaitCursorCount()
{
    return AfxGetThreadState()->m_nWaitCursorCount;
}

BOOL AfxShowWaitCursor()
{
    if (AfxGetThreadState()->m_nWaitCursorCount == 0)
        return FALSE;
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    return TRUE;
}
