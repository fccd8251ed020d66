// The item-file kinds' frame: the directory toolbar, the history of item directories in the
// kind's profile section, the folder chooser and the start-up choice of the directory.
#include "ChooseFolderDialog.h"
#include "ContainerFrame.h"
#include "DirToolBar.h"
#include "MessageHelpers.h"

#include "vlcontainers.h"
#include "vlerrors.h"

#include <algorithm>
#include <memory>

IMPLEMENT_DYNCREATE(CSerialContainerFrame, CContainerFrame)

BEGIN_MESSAGE_MAP(CSerialContainerFrame, CContainerFrame)
    ON_WM_DESTROY()
    ON_CBN_CLOSEUP(IDC_DIRECTORY_COMBO, OnDirCloseUp)
    ON_COMMAND(ID_CHOOSE_DIRECTORY, OnChooseDirectory)
    ON_MESSAGE(WM_CONTAINER_FRAME_REBUILD, OnRebuildToolBar)
END_MESSAGE_MAP()

namespace {

constexpr int kHistoryMax = 10;  // directories kept besides the default one
constexpr DWORD kDockSides = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD kToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS;

CString HistoryKey(int nIndex)
{
    CString key;
    key.Format("DirHist%d", nIndex);
    return key;
}

// The number of history entries a stored or counted value stands for.
int HistoryCount(int nValue)
{
    // Values 0 to 9 stand as they are; 10, anything larger and a negative value all give 10. Too
    // high a count does no harm, as LoadDirHistory skips entries that read back empty.
    return nValue >= 0 && nValue < kHistoryMax ? nValue : kHistoryMax;
}

} // namespace

CSerialContainerFrame::~CSerialContainerFrame()
{
    DestroyToolBar();
}

CComboBox* CSerialContainerFrame::DirCombo() const
{
    return m_pToolBar ? m_pToolBar->GetCombo() : nullptr;
}

void CSerialContainerFrame::DestroyToolBar()
{
    if (!m_pToolBar)
        return;
    // m_pBar may point at the same bar, so it is cleared before the bar is deleted.
    if (m_pBar == m_pToolBar)
        m_pBar = nullptr;
    if (m_pToolBar->m_hWnd)
        m_pToolBar->DestroyWindow();
    delete m_pToolBar;
    m_pToolBar = nullptr;
}

BOOL CSerialContainerFrame::ChangeDirectory(LPCSTR lpszDirectory)
{
    return m_pContainer ? SwitchDirectory(lpszDirectory) : FALSE;
}

BOOL CSerialContainerFrame::CreateToolBar()
{
    DestroyToolBar();
    std::unique_ptr<CDirToolBar> pToolBar;
    try {
        pToolBar.reset(new CDirToolBar);
    } catch (CMemoryException* e) {
        e->Delete();
        return FALSE;
    }
    int nCount = 0;
    UINT nBitmapId = 0;
    const CONTAINER_TOOLBAR_ROW* pRows = GetToolBarDef(&nCount, &nBitmapId);
    // Until release() the unique_ptr deletes the bar on an early return; after it, DestroyToolBar
    // does. The base GetToolBarDef gives no rows, so without an override this returns FALSE.
    if (!pRows || !pToolBar->Create(this, kToolBarStyle, ID_DIRECTORY_TOOLBAR))
        return FALSE;
    m_pToolBar = pToolBar.release();
    if (!m_pToolBar->SetupButtons(pRows, nCount, nBitmapId, AllowDirectoryChange())) {
        DestroyToolBar();
        return FALSE;
    }
    if (m_bDockingAllowed) {
        m_pToolBar->EnableDocking(kDockSides);
        EnableDocking(kDockSides);
        DockControlBar(m_pToolBar, AFX_IDW_DOCKBAR_TOP);
    }
    m_pBar = m_pToolBar;
    // The saved state is applied last, once the bar exists and has been docked, so it can override
    // the default place at the top.
    if (HasSection())
        LoadBarState(m_pszProfileSection);
    return TRUE;
}

BOOL CSerialContainerFrame::InitDirectory()
{
    // The history comes first: LoadDirHistory empties the combo box, which would drop the
    // directory that RestoreDirectory puts at its top.
    if (!LoadDirHistory())
        return FALSE;
    if (RestoreDirectory())
        return TRUE;
    DspErrOwner(this, VLERR_SET_DIRECTORY, 2, 0, nullptr);
    return FALSE;
}

// Tries the saved directory, then the program's own, then the process's current one, and stops at
// the first the container accepts. The saved one counts only where AllowDirectoryChange permits
// it, which the base class does not.
BOOL CSerialContainerFrame::RestoreDirectory()
{
    if (HasSection() && AllowDirectoryChange()) {
        const CString current = AfxGetApp()->GetProfileString(m_pszProfileSection, "CurrentDirectory", "");
        if (!current.IsEmpty() && SwitchDirectory(current))
            return TRUE;
    }
    CString directory;
    if (GetDefaultDirectory(directory) && SwitchDirectory(directory))
        return TRUE;
    char szCurrent[MAX_PATH + 1] = {};
    ::GetCurrentDirectoryA(sizeof szCurrent, szCurrent);
    return SwitchDirectory(szCurrent);
}

BOOL CSerialContainerFrame::SwitchDirectory(LPCSTR lpszDirectory)
{
    if (!lpszDirectory || !*lpszDirectory)
        return FALSE;
    CWaitCursor wait;
    if (!m_pContainer || !m_pContainer->SupportsDirectory() || !m_pContainer->ChangeDirectory(lpszDirectory))
        return FALSE;
    // Profile and history are written only after the container has accepted the directory, so a
    // refused one is not recorded.
    SaveCurrentDirectory(lpszDirectory);
    AddToDirHistory(lpszDirectory);
    return TRUE;
}

void CSerialContainerFrame::SaveCurrentDirectory(LPCSTR lpszDirectory)
{
    if (HasSection())
        AfxGetApp()->WriteProfileString(m_pszProfileSection, "CurrentDirectory", lpszDirectory);
}

// The combo box holds the current directory first, older ones after it and the default last. With
// A, B and the default D listed, switching to B removes it at index 1 and inserts it at 0: B, A,
// D. Switching to D then keeps the last item and adds a copy on top: D, B, A, D.
void CSerialContainerFrame::AddToDirHistory(LPCSTR lpszDirectory)
{
    CComboBox* pCombo = DirCombo();
    if (!pCombo || !lpszDirectory || !*lpszDirectory)
        return;
    // The last item is the default directory, which stays whatever is switched to.
    for (;;) {
        const int nFound = pCombo->FindStringExact(-1, lpszDirectory);
        if (nFound < 0 || nFound == pCombo->GetCount() - 1)
            break;
        pCombo->DeleteString(static_cast<UINT>(nFound));
    }
    pCombo->InsertString(0, lpszDirectory);
    pCombo->SetCurSel(0);
    // Eleven items are the limit, ten directories and the default. A twelfth makes the count 12,
    // and index 10 goes: the oldest directory, just before the default at 11.
    if (pCombo->GetCount() > kHistoryMax + 1)
        pCombo->DeleteString(static_cast<UINT>(pCombo->GetCount() - 2));
}

void CSerialContainerFrame::SaveDirHistory()
{
    CComboBox* pCombo = DirCombo();
    if (!pCombo || !HasSection())
        return;
    // Every item but the default one; an empty list has none (not ten empty ones).
    const int nCount = std::clamp(pCombo->GetCount() - 1, 0, kHistoryMax);
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < nCount; ++i) {
        CString text;
        pCombo->GetLBText(i, text);
        if (!text.IsEmpty())
            pApp->WriteProfileString(m_pszProfileSection, HistoryKey(i), text);
    }
    // Keys beyond this count may remain in the profile from a longer history; the count keeps them
    // from being read.
    pApp->WriteProfileInt(m_pszProfileSection, "NumDirs", nCount);
}

BOOL CSerialContainerFrame::LoadDirHistory()
{
    CComboBox* pCombo = DirCombo();
    // Without a section or a combo box there is nothing to fill, which is not a failure; only a
    // missing default directory returns FALSE.
    if (!HasSection() || !pCombo)
        return TRUE;
    pCombo->ResetContent();
    CWinApp* pApp = AfxGetApp();
    const int nCount = HistoryCount(pApp->GetProfileInt(m_pszProfileSection, "NumDirs", 0));
    for (int i = 0; i < nCount; ++i) {
        const CString text = pApp->GetProfileString(m_pszProfileSection, HistoryKey(i), "");
        if (!text.IsEmpty())
            pCombo->AddString(text);
    }
    CString directory;
    if (!GetDefaultDirectory(directory))
        return FALSE;
    if (!directory.IsEmpty())
        pCombo->AddString(directory);
    return TRUE;
}

BOOL CSerialContainerFrame::GetDefaultDirectory(CString& strOut)
{
    try {
        char szPath[MAX_PATH + 1] = {};
        ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
        strOut = szPath;
        // Cuts the file name and its backslash: C:\Tools\app.exe gives C:\Tools. Without a
        // backslash ReverseFind gives -1, std::max makes it 0, and the empty result returns FALSE.
        strOut = strOut.Left(std::max(strOut.ReverseFind('\\'), 0));
    } catch (CMemoryException* e) {
        e->Delete();
        DspErrOwner(this, VLERR_NO_MEMORY, 2, 0, nullptr);
        return FALSE;
    }
    return !strOut.IsEmpty();
}

BOOL CSerialContainerFrame::AllowDirectoryChange()
{
    return FALSE;
}

const CONTAINER_TOOLBAR_ROW* CSerialContainerFrame::GetToolBarDef(int* pnCount, UINT* pnBitmapId)
{
    *pnCount = 0;
    *pnBitmapId = 0;
    return nullptr;
}

void CSerialContainerFrame::OnDestroy()
{
    // The history is read out of the combo box, so it must be saved while the child windows still
    // exist.
    if (HasSection())
        SaveDirHistory();
    CContainerFrame::OnDestroy();
}

void CSerialContainerFrame::NotifyDirectoryChanged()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return;
    const int nID = GetDlgCtrlID();
    NMHDR header{m_hWnd, static_cast<UINT_PTR>(nID), static_cast<UINT>(NM_CONTAINER_DIR_CHANGED)};
    pParent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(&header));
}

void CSerialContainerFrame::OnDirCloseUp()
{
    CComboBox* pCombo = DirCombo();
    if (!pCombo)
        return;
    const int nSel = pCombo->GetCurSel();
    // Index 0 is the current directory, so choosing it does nothing. A successful switch moves the
    // chosen text to the top and selects it; a refused one puts the selection back.
    if (nSel > 0 && pCombo->GetCount() > 0) {
        CString directory;
        pCombo->GetLBText(nSel, directory);
        if (SwitchDirectory(directory))
            NotifyDirectoryChanged();
        else
            pCombo->SetCurSel(0);
    } else if (nSel < 0) {
        pCombo->SetCurSel(0);
    }
}

void CSerialContainerFrame::OnChooseDirectory()
{
    CString directory;
    if (SupportsDirectory())
        GetDirectory(directory);
    CChooseFolderDialog dialog(directory, this);
    if (dialog.DoModal() != IDOK)
        return;
    SwitchDirectory(dialog.GetFolder());
    NotifyDirectoryChanged();
}

LRESULT CSerialContainerFrame::OnRebuildToolBar(WPARAM, LPARAM)
{
    // CreateToolBar destroys the old bar first, and newer history lives only in its combo box, so
    // both go to the profile here and are read back into the new bar.
    if (HasSection()) {
        SaveBarState(m_pszProfileSection);
        SaveDirHistory();
    }
    if (CreateToolBar()) {
        if (DirCombo()) {
            if (!LoadDirHistory()) {
                DestroyToolBar();
                RecalcLayout();
                return 0;
            }
            CString directory;
            if (SupportsDirectory())
                GetDirectory(directory);
            AddToDirHistory(directory);
        }
        if (m_pToolBar->GetCount() > 0) {
            ShowControlBar(m_pToolBar, TRUE, FALSE);
            if (HasSection())
                LoadBarState(m_pszProfileSection);
        }
    }
    // Reached also when CreateToolBar failed, as the old bar is gone by then and its space has to
    // be given back.
    RecalcLayout();
    return 0;
}
