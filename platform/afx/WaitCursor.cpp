#include "WaitCursor.h"

#include "ThreadState.h"

CWaitCursor::CWaitCursor()
{
    ++AfxGetThreadState()->m_nWaitCursorCount;
}

CWaitCursor::~CWaitCursor()
{
    --AfxGetThreadState()->m_nWaitCursorCount;
}

int AfxGetWaitCursorCount()
{
    return AfxGetThreadState()->m_nWaitCursorCount;
}
