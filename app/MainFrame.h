// The main window: menu, action bar, status bar, and the list of one item kind at a time.
// It switches kinds by command, keeps its placement and last kind in the profile section
// "Context", and opens the program-wide tools.
#pragma once

#include "ActionBar.h"

#include "ContainerFrame.h"

#include "afx/afxext.h"

// Messages the main window takes.
inline constexpr UINT WM_VL_REBUILD_ACTION_BAR = 2024;
inline constexpr UINT WM_VL_RELOAD_CONTAINER = 2025;
inline constexpr UINT WM_VL_FIRST_RUN = 0x0A00;

inline constexpr char kMainWindowClass[] = "WINVL32";
inline constexpr char kContextSection[] = "Context";
inline constexpr char kActionBarSection[] = "ActionBarPrefs";

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    explicit CMainFrame(BOOL bAdministrator = FALSE);
    ~CMainFrame() override;

    // The kind of a switching command is shown; 0 shows none.
    void SwitchContainer(UINT nCommand);
    BOOL CreateActionBar();
    void DestroyActionBar();
    static BOOL IsCommandInMenu(HMENU hMenu, UINT nCommand);
    // The recent programs after a separator, as commands 40013 onward.
    BOOL AddRecentItems(HMENU hPopup);
    BOOL LaunchRecentItem(int nEntry);
    // The seven kind-switching commands.
    static BOOL IsSwitchCommand(UINT nCommand);

    CActionBar* GetActionBar() const { return m_pActionBar; }
    // The frame of the kind shown; NULL while none is (also once its window is gone).
    CContainerFrame* GetContainerFrame() const;
    CStatusBar& GetStatusBar() { return m_wndStatusBar; }

    // The current container frame first, then the main window's own routing.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSetFocus(CWnd* pOldWnd);
    BOOL OnSwitchKind(UINT nID);
    void OnUpdateSwitchKind(CCmdUI* pCmdUI);
    BOOL OnNewItem(UINT nID);
    void OnNewOrRecent();
    void OnRecentProgram(UINT nID);
    void OnMainExit();
    void OnConvert();
    void OnSetupWizard();
    void OnActivityReport();
    void OnHelpContents();
    void OnHelpGettingStarted();
    void OnHelpTroubleshooting();
    void OnSetPassword();
    void OnUpdateAdministrator(CCmdUI* pCmdUI);
    void OnUpdateNotAvailable(CCmdUI* pCmdUI);
    void OnUpdateActionBarMenu(CCmdUI* pCmdUI);
    LRESULT OnRebuildActionBar(WPARAM wParam, LPARAM lParam);
    LRESULT OnReloadContainer(WPARAM wParam, LPARAM lParam);
    LRESULT OnFirstRun(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void SaveState();
    void HelpTopic(UINT nSuffixId, DWORD dwContext);

    CStatusBar m_wndStatusBar;
    CActionBar* m_pActionBar = nullptr;
    // The current container frame by its window: the frame ends with it.
    HWND m_hWndContainerFrame = nullptr;
    BOOL m_bDockingEnabled = FALSE;
    BOOL m_bAdministrator = FALSE;
};
