// UpdateData and the exchange's bookkeeping of which control a failure points at.
#include "DataExchange.h"

#include "NotSupportedException.h"
#include "ThreadState.h"
#include "UserException.h"

namespace {

// Restores the lock-out of an enclosing exchange however this one ends.
class NotifyLockout {
public:
    explicit NotifyLockout(HWND hWnd) : m_pState(AfxGetThreadState()), m_hSaved(m_pState->m_hLockoutNotifyWindow)
    {
        m_pState->m_hLockoutNotifyWindow = hWnd;
    }
    ~NotifyLockout() { m_pState->m_hLockoutNotifyWindow = m_hSaved; }
    NotifyLockout(const NotifyLockout&) = delete;
    NotifyLockout& operator=(const NotifyLockout&) = delete;

private:
    AFX_THREAD_STATE* m_pState;
    HWND m_hSaved;
};

} // namespace

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    NotifyLockout lockout(m_hWnd);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CException* e) {
        // The user was told already of a refused value; anything else is reported here.
        if (!e->IsKindOf(RUNTIME_CLASS(CUserException)))
            e->ReportError(MB_ICONSTOP);
        e->Delete();
        return FALSE;
    }
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (!hWndCtrl)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}
