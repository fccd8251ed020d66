// The picture shown in the middle of the screen while the program starts. It closes itself
// after 2.5 seconds or at the first click; the object ends with its window.
#pragma once

#include "afx/afxwin.h"

class CSplashWnd : public CWnd {
public:
    CSplashWnd() = default;
    ~CSplashWnd() override;

    // Loads the picture and makes the window, topmost and visible. FALSE when the picture
    // cannot be loaded: then there is no splash, and the caller deletes the object.
    virtual BOOL Create();

    static constexpr UINT kTimerId = 100;
    static constexpr UINT kShowMilliseconds = 2500;

protected:
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnTimer(UINT nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    void Close();

    HBITMAP m_hPicture = nullptr;
    int m_cxPicture = 0;
    int m_cyPicture = 0;
};
