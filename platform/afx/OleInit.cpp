// The framework's OLE set-up: once per thread, undone when the thread ends.
#include "afxole.h"

namespace {

// Owned by its thread.
struct ThreadOle {
    bool initialised = false;
    ~ThreadOle()
    {
        if (initialised)
            OleUninitialize();
    }
};
thread_local ThreadOle t_ole;

} // namespace

BOOL AFXAPI AfxOleInit()
{
    if (t_ole.initialised)
        return TRUE;
    if (FAILED(OleInitialize(nullptr)))
        return FALSE;
    t_ole.initialised = true;
    return TRUE;
}
