// The framework's toolbar: a control bar over the common controls' toolbar, its buttons
// set by command ids, its pictures from one bitmap strip, its states kept by update handlers.
#pragma once

#include "ControlBar.h"

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;

    // CBRS_TOOLTIPS shows the buttons' tips (the second line of each command's string),
    // CBRS_FLYBY their prompts.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);

    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    // Adds the bitmap strip of the resource (the module's resource handle, then the module).
    BOOL LoadBitmap(UINT nIDResource);
    // Replaces the buttons: one per id (ID_SEPARATOR a separator), pictures numbered in
    // order; a NULL array makes nIDCount empty slots for SetButtonInfo.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    // Empty for a hidden button or an index past the end.
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    // TBBS_ styles: the button style in the low word, the state in the high word.
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    // iImage is a separator's width (0: the default).
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
    UINT CommandAt(POINT point) const override;
    LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    BOOL GetButton(int nIndex, TBBUTTON* pButton) const;
    void SetButton(int nIndex, const TBBUTTON& button);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
