// Dialogs from templates: finding the template, the modal run with the framework's owner
// rule, modeless creation and the standard buttons.
#include "Dialog.h"

#include "ModalOwner.h"
#include "ModuleState.h"
#include "WinThread.h"
#include "WindowCreateHook.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

CDialog::CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

// A numeric id also becomes the help id; the constructor that takes a name leaves m_nIDHelp at 0.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

HINSTANCE CDialog::FindTemplate() const
{
    if (!m_lpszTemplateName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    // Looks again in the module AfxFindResourceHandle chose, so a module without the template
    // gives NULL here, with the last error left by FindResourceA.
    if (!FindResourceA(hInst, m_lpszTemplateName, RT_DIALOG))
        return nullptr;
    return hInst;
}

BOOL CDialog::Create(LPCSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // Only a numeric template can supply a help id, and one already set is kept.
    if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp)
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    m_pParentWnd = pParentWnd;
    if (m_hWnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HINSTANCE hInst = FindTemplate();
    if (!hInst)
        return FALSE;
    HWND hWndParent = pParentWnd ? pParentWnd->m_hWnd : SafeHandle(AfxGetMainWnd());
    // The hook has to be in place before CreateDialogParamA, since it attaches this object to the
    // window while that call is making it.
    AfxWindowCreateHook hook(this);
    return ::CreateDialogParamA(hInst, m_lpszTemplateName, hWndParent, AfxDlgProc, 0) != nullptr;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

int CDialog::DoModal()
{
    HINSTANCE hInst = FindTemplate();
    // An object that already has a window cannot run a second one, so this also answers -1.
    if (!hInst || m_hWnd)
        return -1;
    return static_cast<int>(RunModal([&](HWND hWndOwner) {
        return ::DialogBoxParamA(hInst, m_lpszTemplateName, hWndOwner, AfxDlgProc, 0);
    }));
}

INT_PTR CDialog::RunModal(const std::function<INT_PTR(HWND hWndOwner)>& run)
{
    INT_PTR nResult;
    HWND hWndOwner;
    {
        // The inner block ends the hook and then the owner guard before the owner is activated
        // below. The handle is copied out because the guard is gone by then.
        AfxModalOwner owner(SafeHandle(m_pParentWnd));
        hWndOwner = owner.Owner();
        AfxWindowCreateHook hook(this);
        nResult = run(hWndOwner);
    }
    // The owner may have been destroyed while the dialog ran, so the handle is checked before use.
    if (hWndOwner && ::IsWindow(hWndOwner))
        ::SetActiveWindow(hWndOwner);
    // The window is gone; an object whose window outlived the run lets it go.
    if (m_hWnd)
        DestroyWindow();
    return nResult;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    // The answer to WM_INITDIALOG decides the focus: TRUE for the default control, FALSE when
    // OnInitDialog has set it itself.
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // Controls the members name (DDX_Control) are subclassed here, and take their values.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // In a modal run this makes DialogBoxParamA return nResult once the current message is
    // handled. On a modeless dialog the platform call only hides the window and does not destroy
    // it.
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

// With lParam 0, wParam is a direction: 0 moves to the next tab stop, 1 to the previous one.
void CDialog::NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // With lParam 1, wParam is the handle of the control to focus. The message also moves the
    // default button's border, which a bare SetFocus would not do.
    if (HWND hCtrl = SafeHandle(pWndCtrl))
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hCtrl), 1);
}
void CDialog::SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
// The low word is the id and the high word is DC_HASDEFID; the result is 0 when there is no
// default button.
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0)); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || !pMsg->hwnd || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    // Keyboard messages only: the rest take their ordinary way.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // TRUE means the message has been processed here, so the caller must not translate or dispatch
    // it again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
