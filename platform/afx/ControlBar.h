// Control bars: toolbars and status bars along a side of their frame. A bar registers with
// the frame it is made in, which lays it out; at idle time it updates its items through
// CCmdUI against that frame, and with CBRS_FLYBY it shows the prompt of the command under
// the mouse in the frame's message bar.
#pragma once

#include "FrameWnd.h"

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The sides (CBRS_ALIGN_) the bar may dock at.
    void EnableDocking(DWORD dwDockStyle);
    // Shown, or to be shown at the next idle time.
    BOOL IsVisible() const;
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }

    // The bar's size on its side: bStretch fills the side, bHorz for the top and bottom.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) = 0;
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    // Inside the framework: a show or hide now, or at the next idle time.
    void ShowBar(BOOL bShow);
    void DelayShow(BOOL bShow);

    BOOL m_bAutoDelete = FALSE;     // delete the object when its window is gone
    DWORD m_dwStyle = 0;            // CBRS_ styles
    DWORD m_dwDockStyle = 0;
    CFrameWnd* m_pDockSite = nullptr;

protected:
    CControlBar() = default;

    // Makes the bar's window of class lpszClass: window styles of dwStyle, the control's
    // dwCtrlStyle, the bar styles kept.
    BOOL CreateBar(LPCSTR lpszClass, DWORD dwStyle, DWORD dwCtrlStyle, CWnd* pParentWnd, UINT nID);
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);
    // The command whose prompt shows while the mouse is at `point`; 0 for none.
    virtual UINT CommandAt(POINT point) const;
    void PostNcDestroy() override;

    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT nIDEvent);
    void OnDestroy();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void ShowFlyBy(UINT nID);

    enum class Delay { None, Show, Hide };
    Delay m_delay = Delay::None;
    UINT m_nFlyByID = 0;  // the command whose prompt the bar shows, while the mouse is on it
};
