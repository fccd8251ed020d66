/*
 * Runs the main window around at most one list frame, which is destroyed and made anew whenever
 * another kind is chosen. A switching command goes through SwitchContainer, which pairs the
 * registry's container with a frame class and keeps the resulting window handle. The action bar is
 * replaced as a whole in the same way, with its layout carried over through the profile. The menu
 * decides whether a remembered or open kind may be shown, so the code that changes options
 * rebuilds the bar before it looks at the menu. Closing saves the state first and only then takes
 * the list and the bar apart.
 */
#include "MainFrame.h"

#include "ItemKindRegistry.h"
#include "KindFrames.h"
#include "Launcher.h"
#include "SharedData.h"

#include "vlcfgmgr.h"
#include "vlcomm32.h"
#include "vlcontainers.h"
#include "vlconvrt.h"
#include "vlmain.h"
#include "vlrasapi.h"
#include "vlwiz32.h"

#include <algorithm>
#include <iterator>
#include <string>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

// Ties a switching command to the kind number under which the registry is asked for its container.
struct KindRow {
    UINT nCommand;
    int nKind;
};

const KindRow kKinds[] = {
    {ID_VIEW_REMOTECTRL, 1}, {ID_VIEW_BEHOST, 2}, {ID_VIEW_FILEXFER, 3}, {ID_VIEW_GATEWAY, 4},
    {ID_VIEW_RAS, 5},        {ID_VIEW_ONLINESVC, 6}, {ID_VIEW_CALLERS, 7},
};

// nSwitchCommand is the list that must be showing before the new item is asked for. nOption goes
// to VLSetOptionFlag when that list's command is absent from the menu.
struct NewItemRow {
    UINT nCommand;
    UINT nSwitchCommand;
    int nOption;
};

// The option numbers are not the kind numbers of kKinds: ID_NEW_BEHOST sets option 1, while its
// list is kind 2. The RAS and callers lists have no row, so they have no new-item command here.
const NewItemRow kNewItems[] = {
    {ID_NEW_BEHOST, ID_VIEW_BEHOST, 1},       {ID_NEW_REMOTECTRL, ID_VIEW_REMOTECTRL, 2},
    {ID_NEW_FILEXFER, ID_VIEW_FILEXFER, 3},   {ID_NEW_GATEWAY, ID_VIEW_GATEWAY, 4},
    {ID_NEW_ONLINESVC, ID_VIEW_ONLINESVC, 6},
};

// The leading separator is the stretching pane for message text; the key indicators sit to the
// right of it.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

constexpr UINT kLogLibraryNameId = 797;
constexpr UINT kFrameworkExit = 57665;

} // namespace

// The EX entries pass the command id to the handler, which lets one function serve a whole group
// of commands. Their TRUE result ends the routing.
BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
    ON_WM_SETFOCUS()
    ON_COMMAND_EX(ID_VIEW_REMOTECTRL, OnSwitchKind)
    ON_COMMAND_EX(ID_VIEW_BEHOST, OnSwitchKind)
    ON_COMMAND_EX(ID_VIEW_FILEXFER, OnSwitchKind)
    ON_COMMAND_EX(ID_VIEW_GATEWAY, OnSwitchKind)
    ON_COMMAND_EX(ID_VIEW_RAS, OnSwitchKind)
    ON_COMMAND_EX(ID_VIEW_ONLINESVC, OnSwitchKind)
    ON_COMMAND_EX(ID_VIEW_CALLERS, OnSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_REMOTECTRL, OnUpdateSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BEHOST, OnUpdateSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FILEXFER, OnUpdateSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_GATEWAY, OnUpdateSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_RAS, OnUpdateSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ONLINESVC, OnUpdateSwitchKind)
    ON_UPDATE_COMMAND_UI(ID_VIEW_CALLERS, OnUpdateSwitchKind)
    ON_COMMAND_EX(ID_NEW_BEHOST, OnNewItem)
    ON_COMMAND_EX(ID_NEW_REMOTECTRL, OnNewItem)
    ON_COMMAND_EX(ID_NEW_FILEXFER, OnNewItem)
    ON_COMMAND_EX(ID_NEW_GATEWAY, OnNewItem)
    ON_COMMAND_EX(ID_NEW_ONLINESVC, OnNewItem)
    ON_COMMAND(ID_NEW_OR_RECENT, OnNewOrRecent)
    ON_COMMAND_RANGE(ID_RECENT_PROGRAM_FIRST, ID_RECENT_PROGRAM_LAST, OnRecentProgram)
    ON_COMMAND(ID_MAIN_EXIT, OnMainExit)
    ON_COMMAND(ID_CONVERT, OnConvert)
    ON_COMMAND(ID_SETUP_WIZARD, OnSetupWizard)
    ON_COMMAND(ID_ACTIVITY_REPORT, OnActivityReport)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
    ON_COMMAND(ID_HELP_GETTING_STARTED, OnHelpGettingStarted)
    ON_COMMAND(ID_HELP_TROUBLESHOOTING, OnHelpTroubleshooting)
    // The sheets, playback and scripts are not in this program yet.
    ON_UPDATE_COMMAND_UI(ID_OPTIONS, OnUpdateNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_SHARED_DATA, OnUpdateNotAvailable)
    ON_COMMAND(ID_SET_PASSWORD, OnSetPassword)
    ON_UPDATE_COMMAND_UI(ID_SET_PASSWORD, OnUpdateAdministrator)
    ON_UPDATE_COMMAND_UI(ID_PLAYBACK, OnUpdateNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_PLAYBACK_UNLOAD, OnUpdateNotAvailable)
    ON_UPDATE_COMMAND_UI(ID_SCRIPTS, OnUpdateNotAvailable)
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateActionBarMenu)
    ON_MESSAGE(WM_VL_REBUILD_ACTION_BAR, OnRebuildActionBar)
    ON_MESSAGE(WM_VL_RELOAD_CONTAINER, OnReloadContainer)
    ON_MESSAGE(WM_VL_FIRST_RUN, OnFirstRun)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(BOOL bAdministrator) : m_bAdministrator(bAdministrator) {}

CMainFrame::~CMainFrame()
{
    // OnClose has normally cleared this pointer already, and deleting null does nothing. The line
    // matters when the frame ends by another path.
    delete m_pActionBar;
}

BOOL CMainFrame::IsSwitchCommand(UINT nCommand)
{
    // Membership in kKinds is the test, so a kind added to the table is accepted here without
    // further change. It still needs its own message map entries.
    for (const KindRow& row : kKinds)
        if (row.nCommand == nCommand)
            return TRUE;
    return FALSE;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    WNDCLASSA wc{};
    // The class is registered once per module, since a second registration under the same name
    // would fail. Later calls find it and skip the block.
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kMainWindowClass, &wc)) {
        WNDCLASSA from{};
        if (cs.lpszClass)
            ::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &from);
        wc.style = CS_DBLCLKS;
        // The default procedure is enough here, because the framework puts its own in place while
        // the window is being created.
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hIcon = from.hIcon;  // icon 2005, as the frame's resource search found it
        // Windows takes a system colour as a class brush only in the form of the colour's index
        // plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = kMainWindowClass;
        if (!::RegisterClassA(&wc))
            return FALSE;
    }
    // The base call may choose a class itself, so the name is replaced after it; the other way
    // round the base could see a name it did not set up.
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = kMainWindowClass;
    return TRUE;
}

// Returning -1 at any step makes Windows abandon the window. The bars exist before the saved kind
// is considered, because a list frame is handed the status bar when it is made.
int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    if (!CreateActionBar())
        return -1;
    // Only a kind-switching command that is still in the menu is run again.
    const UINT nView = AfxGetApp()->GetProfileInt(kContextSection, "View", 0);
    ::DrawMenuBar(m_hWnd);
    // Both messages are posted, so they run after creation has finished, with the saved kind
    // opened before the first-run check. A saved 0, written when no list was open, fails the
    // switch test and nothing is opened.
    if (IsSwitchCommand(nView) && IsCommandInMenu(::GetMenu(m_hWnd), nView))
        PostMessage(WM_COMMAND, nView);
    PostMessage(WM_VL_FIRST_RUN);
    return 0;
}

// Must run while the list frame still exists, since "View" is taken from it. A failed placement
// query leaves the earlier position entries alone, although "View" has been written by then.
void CMainFrame::SaveState()
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return;
    CContainerFrame* pFrame = GetContainerFrame();
    pApp->WriteProfileInt(kContextSection, "View", pFrame ? static_cast<int>(pFrame->GetCommandId()) : 0);
    WINDOWPLACEMENT placement{};
    // Windows refuses the placement query unless the structure states its own size.
    placement.length = sizeof placement;
    if (!::GetWindowPlacement(m_hWnd, &placement))
        return;
    // The normal rectangle is stored even when the window is maximised or minimised, and the show
    // command beside it records that state. Edges become sizes: left 100 and right 740 are written
    // as XPos 100 and Width 640.
    const RECT& r = placement.rcNormalPosition;
    pApp->WriteProfileInt(kContextSection, "State", static_cast<int>(placement.showCmd));
    pApp->WriteProfileInt(kContextSection, "XPos", r.left);
    pApp->WriteProfileInt(kContextSection, "YPos", r.top);
    pApp->WriteProfileInt(kContextSection, "Width", r.right - r.left);
    pApp->WriteProfileInt(kContextSection, "Height", r.bottom - r.top);
}

void CMainFrame::OnClose()
{
    // Saving comes first because SwitchContainer(0) would otherwise make "View" 0 and the kind
    // would be forgotten. The bar is destroyed before the base call closes the frame, as its
    // layout can be stored only while its window exists.
    SaveState();
    SwitchContainer(0);
    DestroyActionBar();
    CFrameWnd::OnClose();
}

CContainerFrame* CMainFrame::GetContainerFrame() const
{
    // The permanent map holds only windows with a live framework object, so a stale handle gives
    // null instead of a temporary wrapper. The cast also rejects a handle that now belongs to some
    // other type of window.
    return dynamic_cast<CContainerFrame*>(CWnd::FromHandlePermanent(m_hWndContainerFrame));
}

// Choosing the kind already shown keeps its frame untouched. Any other command ends the current
// frame first, so 0, which matches no row, simply leaves the window without a list. For
// ID_VIEW_RAS the row gives kind 5, and the command itself selects the frame class.
void CMainFrame::SwitchContainer(UINT nCommand)
{
    if (CContainerFrame* pCurrent = GetContainerFrame()) {
        if (pCurrent->GetCommandId() == nCommand)
            return;
        pCurrent->DestroyWindow();
    }
    // Cleared before the lookups, so that each early return below leaves a consistent "no list"
    // state.
    m_hWndContainerFrame = nullptr;
    const auto* pRow = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [nCommand](const KindRow& row) { return row.nCommand == nCommand; });
    if (pRow == std::end(kKinds))
        return;
    CAbsContainer* pContainer = GetItemKindRegistry()->GetContainer(pRow->nKind);
    CRuntimeClass* pClass = LookupKindFrameClass(nCommand);
    if (!pContainer || !pClass)
        return;
    auto* pFrame = dynamic_cast<CContainerFrame*>(pClass->CreateObject());
    // A frame whose window could not be made has deleted itself.
    if (pFrame && pFrame->CreateInMainFrame(pContainer, this, &m_wndStatusBar)) {
        // The handle is stored only after the window has been made; until then GetContainerFrame
        // answers null, also to commands routed during creation.
        m_hWndContainerFrame = pFrame->m_hWnd;
        pFrame->SetFocus();
    }
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Menu updates travel this way as well as commands, so a list frame can enable or take over
    // items that this class also maps.
    if (CContainerFrame* pFrame = GetContainerFrame(); pFrame && pFrame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    // Activation by a mouse click arrives as WA_CLICKACTIVE and is left alone here, as is
    // deactivation.
    if (CContainerFrame* pFrame = GetContainerFrame(); pFrame && nState == WA_ACTIVE)
        pFrame->SetFocus();
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd)
{
    CFrameWnd::OnSetFocus(pOldWnd);
    // The main window has no use for the keyboard itself, so focus that lands on it is passed down
    // to the list.
    if (CContainerFrame* pFrame = GetContainerFrame())
        pFrame->SetFocus();
}

BOOL CMainFrame::OnSwitchKind(UINT nID)
{
    SwitchContainer(nID);
    return TRUE;
}

void CMainFrame::OnUpdateSwitchKind(CCmdUI* pCmdUI)
{
    CContainerFrame* pFrame = GetContainerFrame();
    // With no list open the null test makes every kind's radio mark go off.
    pCmdUI->SetRadio(pFrame && pFrame->GetCommandId() == pCmdUI->m_nID);
    if (pCmdUI->m_nID == ID_VIEW_RAS && !::RASIsInstalled())
        pCmdUI->Enable(FALSE);
}

// Brings up the right list and then asks it for a new item. If ID_VIEW_FILEXFER is missing from
// the menu, ID_NEW_FILEXFER sets option (9, 3), rebuilds the bar, switches and sends the message.
// A list already showing is reused, and when no frame could be made nothing is sent.
BOOL CMainFrame::OnNewItem(UINT nID)
{
    for (const NewItemRow& row : kNewItems) {
        if (row.nCommand != nID)
            continue;
        if (!IsCommandInMenu(::GetMenu(m_hWnd), row.nSwitchCommand)) {
            ::VLSetOptionFlag(9, row.nOption, 1);
            CreateActionBar();
        }
        SwitchContainer(row.nSwitchCommand);
        if (CContainerFrame* pFrame = GetContainerFrame())
            pFrame->SendMessage(WM_CONTAINER_FRAME_NEW_ITEM);
    }
    return TRUE;
}

// Searches depth first through submenus. Command 0 is refused because separators report id 0 and
// would match. An invalid menu gives a count of -1, so the loop does not run.
BOOL CMainFrame::IsCommandInMenu(HMENU hMenu, UINT nCommand)
{
    if (!hMenu || !nCommand)
        return FALSE;
    const int count = ::GetMenuItemCount(hMenu);
    for (int pos = 0; pos < count; ++pos) {
        if (HMENU hPopup = ::GetSubMenu(hMenu, pos)) {
            if (IsCommandInMenu(hPopup, nCommand))
                return TRUE;
        } else if (::GetMenuItemID(hMenu, pos) == nCommand) {
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CMainFrame::AddRecentItems(HMENU hPopup)
{
    if (!hPopup)
        return FALSE;
    // The first empty name ends the list even if later entries are filled, which keeps numbers and
    // ids consecutive. The separator is added with entry 0 only, so an empty list leaves the popup
    // as it was. Entry 0 named "Editor" becomes "&1 Editor".
    const int n = RecentProgramCount();
    for (int i = 0; i < n; ++i) {
        const CString strName = RecentProgramValue("MenuName%d", i);
        if (strName.IsEmpty())
            break;
        if (i == 0)
            ::AppendMenuA(hPopup, MF_SEPARATOR, 0, nullptr);
        CString strText;
        strText.Format("&%i %s", i + 1, static_cast<LPCSTR>(strName));
        ::AppendMenuA(hPopup, MF_STRING, ID_RECENT_PROGRAM_FIRST + static_cast<UINT>(i), strText);
    }
    return TRUE;
}

BOOL CMainFrame::LaunchRecentItem(int nEntry)
{
    return LaunchItemProgram(RecentProgramValue("AppName%d", nEntry), RecentProgramValue("CommandLine%d", nEntry),
                             nullptr, FALSE, TRUE);
}

void CMainFrame::OnRecentProgram(UINT nID)
{
    // Reverses the id arithmetic of AddRecentItems: the first id plus 2 gives entry 2, shown in
    // the menu as number 3.
    LaunchRecentItem(static_cast<int>(nID - ID_RECENT_PROGRAM_FIRST));
}

void CMainFrame::OnNewOrRecent()
{
    POINT point{};
    ::GetCursorPos(&point);
    LPCSTR lpszName = MAKEINTRESOURCEA(IDR_RECENT_POPUP);
    HMENU hMenu = ::LoadMenuA(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
    if (!hMenu)
        return;
    // The popup is part of the loaded menu, so destroying that menu after tracking frees both. The
    // choice comes back to this window as an ordinary command.
    HMENU hPopup = ::GetSubMenu(hMenu, 0);
    AddRecentItems(hPopup);
    ::TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}

void CMainFrame::OnMainExit()
{
    // Posted so that the current handler returns before the frame starts to close.
    PostMessage(WM_COMMAND, kFrameworkExit);
}

void CMainFrame::OnConvert()
{
    ::Convert(m_hWnd);
}

void CMainFrame::OnSetupWizard()
{
    ::SmartSetupWizard(m_hWnd);
}

void CMainFrame::OnActivityReport()
{
    HINSTANCE hLibrary = ::VLLoadLibrary(kLogLibraryNameId);
    // Values below 32 are error codes rather than handles, and null falls among them.
    if (reinterpret_cast<UINT_PTR>(hLibrary) < 32) {
        ::MessageBoxA(nullptr, "Error loading VLLOG32.DLL", "Error", MB_OK);
        return;
    }
    using LogReportProc = void(WINAPI*)(HWND);
    auto pfnReport = reinterpret_cast<LogReportProc>(::GetProcAddress(hLibrary, "LogReport"));
    if (!pfnReport) {
        ::MessageBoxA(nullptr, "Error loading LogReport function", "Error", MB_OK);
        ::FreeLibrary(hLibrary);
        return;
    }
    CWnd* pMain = AfxGetMainWnd();
    // The library is released as soon as this call returns, so the report cannot leave code
    // running in it.
    pfnReport(pMain ? pMain->m_hWnd : nullptr);
    ::FreeLibrary(hLibrary);
}

void CMainFrame::OnHelpContents()
{
    AfxGetApp()->WinHelp(0, HELP_FINDER);
}

// Joins the loaded suffix directly to the help file's name, adding nothing between them. A missing
// string or help file name ends the call without a message.
void CMainFrame::HelpTopic(UINT nSuffixId, DWORD dwContext)
{
    CString strSuffix;
    char szHelp[MAX_PATH + 1] = {};
    if (!strSuffix.LoadString(nSuffixId) || ::HelpFileName(szHelp, sizeof szHelp) <= 0 || !*szHelp)
        return;
    const std::string path = std::string(szHelp) + static_cast<LPCSTR>(strSuffix);
    ::WinHelpA(m_hWnd, path.c_str(), HELP_CONTEXT, dwContext);
}

void CMainFrame::OnHelpGettingStarted()
{
    HelpTopic(IDS_HELP_GETTING_STARTED, 8192);
}

void CMainFrame::OnHelpTroubleshooting()
{
    HelpTopic(IDS_HELP_TROUBLESHOOTING, 8208);
}

void CMainFrame::OnSetPassword()
{
    // The menu item is only the first guard: a posted command must not change the password.
    if (!m_bAdministrator)
        return;
    CSharedData record;
    record.SetNewPassword();
}

void CMainFrame::OnUpdateAdministrator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_bAdministrator);
}

void CMainFrame::OnUpdateNotAvailable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CMainFrame::OnUpdateActionBarMenu(CCmdUI* pCmdUI)
{
    // Without a bar the item is passed on to the next handler in the routing, instead of being
    // left in a state set here.
    if (!m_pActionBar) {
        pCmdUI->ContinueRouting();
        return;
    }
    const BOOL bButtons = m_pActionBar->GetButtonCount() > 0;
    pCmdUI->Enable(bButtons);
    pCmdUI->SetCheck(bButtons && (m_pActionBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}

// Destroying the old bar saves its layout, and LoadBarState gives it to the new one, which is
// found by the same control id. Docking comes before loading, so the bar has a place even when
// nothing was saved.
BOOL CMainFrame::CreateActionBar()
{
    DestroyActionBar();
    m_pActionBar = new CActionBar(m_bAdministrator ? IDR_ADMIN_MENU : IDR_MAINFRAME, FALSE);
    if (!m_pActionBar->Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, AFX_IDW_TOOLBAR)) {
        delete m_pActionBar;
        m_pActionBar = nullptr;
        return FALSE;
    }
    m_pActionBar->EnableDocking(CBRS_ALIGN_ANY);
    // The frame's own docking support is set up once, while each new bar needs its own
    // EnableDocking call.
    if (!m_bDockingEnabled) {
        EnableDocking(CBRS_ALIGN_ANY);
        m_bDockingEnabled = TRUE;
    }
    DockControlBar(m_pActionBar);
    m_pActionBar->SetBarStyle(m_pActionBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    LoadBarState(kActionBarSection);
    // An empty bar is hidden whatever the saved state says.
    if (m_pActionBar->GetButtonCount() == 0)
        ShowControlBar(m_pActionBar, FALSE, FALSE);
    // A rebuild can happen while a modal dialog has the main window disabled; a floating bar made
    // then must be disabled too.
    if (!IsWindowEnabled())
        NotifyFloatingWindows(FS_DISABLE);
    return TRUE;
}

void CMainFrame::DestroyActionBar()
{
    if (!m_pActionBar)
        return;
    if (m_pActionBar->m_hWnd) {
        // The layout is read from the live window, so it has to be saved before DestroyWindow.
        SaveBarState(kActionBarSection);
        m_pActionBar->DestroyWindow();
    }
    delete m_pActionBar;
    m_pActionBar = nullptr;
}

LRESULT CMainFrame::OnRebuildActionBar(WPARAM, LPARAM)
{
    // A bar that now has buttons is shown even if the saved layout had it hidden, and that is
    // stored at once for the next rebuild.
    if (CreateActionBar() && m_pActionBar->GetButtonCount() > 0) {
        ShowControlBar(m_pActionBar, TRUE, FALSE);
        SaveBarState(kActionBarSection);
    }
    // The kind whose option was turned off closes with its switch.
    if (CContainerFrame* pFrame = GetContainerFrame(); pFrame && !IsCommandInMenu(::GetMenu(m_hWnd), pFrame->GetCommandId()))
        SwitchContainer(0);
    return 0;
}

LRESULT CMainFrame::OnReloadContainer(WPARAM, LPARAM)
{
    CContainerFrame* pFrame = GetContainerFrame();
    if (!pFrame)
        return 0;
    // Sent rather than posted, so the list has been rebuilt before the floating windows are dealt
    // with below.
    pFrame->SendMessage(WM_CONTAINER_FRAME_REBUILD);
    if (!IsWindowEnabled())
        NotifyFloatingWindows(FS_DISABLE);
    return 0;
}

LRESULT CMainFrame::OnFirstRun(WPARAM, LPARAM)
{
    int nDone = 0;
    // An option that cannot be read counts as not done, so the wizard runs in that case as well.
    if (!::VLRegGetOptionValue(0, 14, &nDone, 0))
        nDone = 0;
    if (nDone == 0)
        ::SmartSetupWizard(m_hWnd);
    return 0;
}
