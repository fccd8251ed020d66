// The pane the main window shows for the current item kind: a child frame holding one
// container window over the kind's container, and for the item-file kinds a directory
// toolbar with the history of item directories kept in the kind's profile section.
//
// A frame is made with new (or by its run-time class) and deletes itself with its window.
// A Create that fails has deleted the object already: the caller forgets it.
#pragma once

#include "AbsContainer.h"
#include "ContainerListWnd.h"
#include "SharedData.h"

#include "afx/FrameWnd.h"

class CDirToolBar;

// One row of a kind's toolbar table.
struct CONTAINER_TOOLBAR_ROW {
    int nCommand;     // 0: a separator
    int iImage;       // picture in the kind's toolbar bitmap; -1 for separators
    int nVisibility;  // 0 always, 1 browse option, 2 combo option (both need a changeable directory)
    int bComboHere;   // the directory combo takes this row's place
};

class CContainerFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CContainerFrame)
public:
    CContainerFrame();

    // FALSE (container NULL or no window): the object is gone.
    virtual BOOL Create(CAbsContainer* pContainer, LPCSTR lpszTitle, DWORD dwStyle, const RECT& rect, CWnd* pParent,
                        UINT nID, CWnd* pMessageBar);
    // The pane of `pParent` (id 0xE900), laid out at once; FALSE: the object is gone.
    virtual BOOL CreateInMainFrame(CAbsContainer* pContainer, CWnd* pParent, CWnd* pMessageBar);
    // The main window's command that shows this kind; 0 for none.
    virtual UINT GetCommandId();
    virtual BOOL SupportsDirectory();
    virtual void GetDirectory(LPSTR lpszBuffer, int* pnSize);
    virtual void GetDirectory(CString& strOut);
    virtual BOOL ChangeDirectory(LPCSTR lpszDirectory);
    virtual CAbsContainer* GetContainer();
    virtual BOOL InitDirectory();
    virtual CContainerListWnd* CreateContainerWnd();
    virtual BOOL CreateToolBar();

    // The container window first (and through it the container, the selection and the
    // selected entry), then the frame's own map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CWnd* GetMessageBar() override { return m_pMessageBar; }
    CContainerListWnd* GetContainerWnd() const { return m_pContainerWnd; }
    LPCSTR GetProfileSection() const { return m_pszProfileSection; }
    CSharedData& GetSharedData() { return m_sharedData; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL HasSection() const { return m_pszProfileSection && *m_pszProfileSection; }

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSetFocus(CWnd* pOldWnd);
    void OnEnable(BOOL bEnable);
    void OnDestroy();
    LRESULT OnNewItem(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CContainerListWnd* m_pContainerWnd = nullptr;  // deletes itself with its window
    CAbsContainer* m_pContainer = nullptr;         // not owned
    CWnd* m_pMessageBar = nullptr;                 // not owned
    CControlBar* m_pBar = nullptr;                 // the bar whose state is kept; not owned
    LPCSTR m_pszProfileSection = nullptr;          // static text of the kind
    CSharedData m_sharedData;

private:
    bool* m_pbGone = nullptr;  // set while Create runs: told when the object deletes itself
};

class CSerialContainerFrame : public CContainerFrame {
    DECLARE_DYNCREATE(CSerialContainerFrame)
public:
    CSerialContainerFrame() = default;
    ~CSerialContainerFrame() override;

    BOOL ChangeDirectory(LPCSTR lpszDirectory) override;
    BOOL InitDirectory() override;
    BOOL CreateToolBar() override;

    // Through the container; on success the directory is saved and goes to the history's top.
    virtual BOOL SwitchDirectory(LPCSTR lpszDirectory);
    virtual void SetDockingAllowed(BOOL bAllowed) { m_bDockingAllowed = bAllowed; }
    virtual BOOL IsDockingAllowed() { return m_bDockingAllowed; }
    virtual void AddToDirHistory(LPCSTR lpszDirectory);
    virtual void SaveCurrentDirectory(LPCSTR lpszDirectory);
    virtual void SaveDirHistory();
    virtual BOOL LoadDirHistory();
    virtual BOOL RestoreDirectory();
    // The program's directory; the kinds give their item directory.
    virtual BOOL GetDefaultDirectory(CString& strOut);
    virtual BOOL AllowDirectoryChange();
    // The kind's toolbar table, its row count and bitmap; NULL: no toolbar.
    virtual const CONTAINER_TOOLBAR_ROW* GetToolBarDef(int* pnCount, UINT* pnBitmapId);

    CDirToolBar* GetToolBar() const { return m_pToolBar; }

protected:
    void OnDestroy();
    void OnDirCloseUp();
    void OnChooseDirectory();
    LRESULT OnRebuildToolBar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void DestroyToolBar();
    // WM_NOTIFY NM_CONTAINER_DIR_CHANGED to the parent.
    void NotifyDirectoryChanged();
    CComboBox* DirCombo() const;

    CDirToolBar* m_pToolBar = nullptr;  // owned
    BOOL m_bDockingAllowed = TRUE;
};
