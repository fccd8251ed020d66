// Frame windows: a window with its menu, accelerators and control bars around one pane (the
// child with id AFX_IDW_PANE_FIRST). A frame routes commands to its own map and then the
// application's, keeps its commands' user interface up to date at idle time, and shows
// command prompts in its message bar. Frames are made with new and delete themselves when
// their window is gone.
#pragma once

#include "FrameIds.h"
#include "String.h"
#include "Wnd.h"

#include <vector>

class CControlBar;

// What a document/view framework would pass at creation; this framework has no views.
struct CCreateContext {};

// The window class a frame is registered with: its style, cursor, background and icon. The
// name is made from them, so equal arguments give the same class, registered once.
LPCSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = NULL, HBRUSH hbrBackground = NULL,
                                  HICON hIcon = NULL);

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The position the window manager chooses (CW_USEDEFAULT).
    static const CRect rectDefault;

    // A NULL class is the framework's frame class; lpszMenuName a menu of the module's
    // resources (a failed load fails the creation).
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = NULL, LPCSTR lpszMenuName = NULL,
                DWORD dwExStyle = 0, CCreateContext* pContext = NULL);
    // The menu, accelerators, title (the string's first line) and icon of one resource id;
    // the id is also the frame's help id.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    BOOL LoadAccelTable(LPCSTR lpszResourceName);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The frame's own map, then the application's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Places the control bars along the sides of the client area, in the order they were
    // made (the first outermost), and the pane over what is left.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The layout is done at the next idle time.
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // The sides (CBRS_ALIGN_) on which this frame docks bars. Bars are never floated.
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar on the side of dock bar nDockBarID (AFX_IDW_DOCKBAR_TOP ...), or with 0 on
    // the first side, of top, bottom, left and right, that both allow.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    // Tells the floating bars (FS_ flags); as no bar floats, no window hears it.
    void NotifyFloatingWindows(DWORD dwFlags);
    // Each bar's side and visibility in the application profile, sections
    // "<name>-Summary" and "<name>-Bar<n>".
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);

    // The window that shows command prompts: the status bar, unless a derived frame says.
    virtual CWnd* GetMessageBar();
    // The prompt of command nID: the first line of its string.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);

    // The top-level frame this one is in (itself when it is one).
    CFrameWnd* GetTopLevelFrame();

    // The toolbar and status bar toggles (ON_COMMAND_EX / ON_UPDATE_COMMAND_UI with a bar's id).
    BOOL OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // The help commands a frame maps (ID_HELP_INDEX, ID_HELP_USING, ID_CONTEXT_HELP, ID_HELP).
    void OnHelpIndex();
    void OnHelpUsing();
    // The help mode: the next click names what help is asked for; Esc leaves it.
    void OnContextHelp();
    // Help for what is active: WM_COMMANDHELP up from the capture, the focus, the active window.
    void OnHelp();

    // Inside the framework: bars register with the frame they are made in.
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    HMENU m_hMenuDefault = nullptr;   // the menu the frame restores
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;
    UINT m_nIDTracking = 0;           // the command whose prompt shows, or a message's id
    UINT m_nIDLastMessage = 0;
    BOOL m_bHelpMode = FALSE;
    BOOL m_bAutoMenuEnable = TRUE;    // commands nobody handles are disabled
    CString m_strTitle;
    DWORD m_dwDockStyle = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnClose();
    void OnDestroy();
    void OnNcDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Answers TTN_NEEDTEXT: the second line of the command's string.
    BOOL OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult);
    // The help mode's handling of a message it took; FALSE for one it lets through.
    BOOL HelpModeMessage(MSG* pMsg);
    void ExitHelpMode();
    DWORD HelpContextAt(POINT screen);
    void Help(DWORD_PTR dwContext);

    std::vector<CControlBar*> m_listControlBars;  // in the order they were made
    BOOL m_bInRecalcLayout = FALSE;
    BOOL m_bLayoutPending = FALSE;
};

// The frame pWnd is in: its nearest ancestor that is a frame (NULL when none).
CFrameWnd* AFXAPI AfxGetParentFrame(const CWnd* pWnd);
