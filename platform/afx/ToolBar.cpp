/*
 * Runs a toolbar whose buttons live in the common control: the class keeps no list of its own and
 * asks the control by message whenever it needs a count, button or rectangle. Create comes first,
 * then sizes, bitmap and buttons. Changes to a button go through GetButton, an edit of the copy,
 * and SetButton, which replaces the button at its index. On update, OnUpdateCmdUI walks the
 * buttons with one CToolCmdUI, whose overrides turn the handlers' answers into button states.
 */
#include "ToolBar.h"

#include "ModuleState.h"

#include <algorithm>
#include <cstring>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

namespace {

// The control's margins above and below its buttons.
constexpr int kVerticalMargins = 4;

// A button's state seen as TBBS_ flags, where the enabled bit means disabled.
BYTE StateFromStyle(UINT nStyle)
{
    // The flip makes a high word of 0 an enabled button, so a caller that passes a plain style
    // gets a usable one. StyleOf flips the same bit back.
    return static_cast<BYTE>(HIWORD(nStyle) ^ TBSTATE_ENABLED);
}

UINT StyleOf(const TBBUTTON& button)
{
    return MAKELONG(button.fsStyle, button.fsState ^ TBSTATE_ENABLED);
}

// The update object of a toolbar button, addressed by its command.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const BYTE state = State();
        BYTE next = bOn ? state | TBSTATE_ENABLED : state & ~TBSTATE_ENABLED;
        // A button disabled while held down would otherwise stay drawn as pressed.
        if (!bOn)
            next &= static_cast<BYTE>(~TBSTATE_PRESSED);
        SetState(state, next);
    }
    void SetCheck(int nCheck) override
    {
        const BYTE state = State();
        // Both bits are cleared first, so that a button is never checked and indeterminate at
        // once; values other than 1 and 2 leave it unchecked.
        BYTE next = state & static_cast<BYTE>(~(TBSTATE_CHECKED | TBSTATE_INDETERMINATE));
        if (nCheck == 1)
            next |= TBSTATE_CHECKED;
        else if (nCheck == 2)
            next |= TBSTATE_INDETERMINATE;
        SetState(state, next);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {}

private:
    BYTE State() const { return static_cast<BYTE>(m_pOther->SendMessage(TB_GETSTATE, m_nID)); }
    void SetState(BYTE state, BYTE next)
    {
        // Updates run often and mostly change nothing; comparing first spares the control needless
        // messages.
        if (next != state)
            m_pOther->SendMessage(TB_SETSTATE, m_nID, MAKELONG(next, 0));
    }
};

} // namespace

LRESULT CToolBar::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The frame lays the bar out; the control keeps to its buttons. Its tooltip is made always
    // and switched by CBRS_TOOLTIPS, which may come later.
    DWORD dwCtrlStyle = CCS_NOPARENTALIGN | CCS_NORESIZE | TBSTYLE_TOOLTIPS;
    if (!(dwStyle & CBRS_BORDER_TOP))
        dwCtrlStyle |= CCS_NODIVIDER;
    if (!CreateBar(TOOLBARCLASSNAMEA, dwStyle, dwCtrlStyle, pParentWnd, nID))
        return FALSE;
    // The control must learn the structure's size before the first button is added.
    Send(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    // Brings the tooltip, just created with the control, in line with CBRS_TOOLTIPS.
    OnBarStyleChange(0, m_dwStyle);
    return TRUE;
}

void CToolBar::OnBarStyleChange(DWORD, DWORD dwNewStyle)
{
    if (HWND hTip = reinterpret_cast<HWND>(Send(TB_GETTOOLTIPS)))
        ::SendMessageA(hTip, TTM_ACTIVATE, (dwNewStyle & CBRS_TOOLTIPS) ? TRUE : FALSE, 0);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    // Width goes in the low word, height in the high word.
    Send(TB_SETBITMAPSIZE, 0, MAKELONG(sizeImage.cx, sizeImage.cy));
    Send(TB_SETBUTTONSIZE, 0, MAKELONG(sizeButton.cx, sizeButton.cy));
    if (m_pDockSite)
        m_pDockSite->DelayRecalcLayout();
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, RT_BITMAP);
    // A missing resource is reported before the control is asked to add anything.
    if (!::FindResourceA(hInst, lpszName, RT_BITMAP))
        return FALSE;
    TBADDBITMAP add{hInst, nIDResource};
    // The result is the index of the first new image, so 0 is a success and -1 the failure.
    return Send(TB_ADDBITMAP, 0, reinterpret_cast<LPARAM>(&add)) != -1;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    // Removing the first button shifts the rest down, so index 0 is valid until none is left.
    while (GetCount() > 0)
        Send(TB_DELETEBUTTON, 0);
    if (nIDCount <= 0)
        return TRUE;
    std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
    // Counts real buttons only, so separators use up no picture: ids 10, ID_SEPARATOR, 11 get the
    // pictures 0, none, 1.
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        TBBUTTON& button = buttons[static_cast<size_t>(i)];
        button.fsState = TBSTATE_ENABLED;
        if (lpIDArray && lpIDArray[i] != ID_SEPARATOR) {
            button.idCommand = static_cast<int>(lpIDArray[i]);
            button.fsStyle = TBSTYLE_BUTTON;
            button.iBitmap = iImage++;
        } else {
            button.fsStyle = TBSTYLE_SEP;
        }
    }
    return Send(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())) != FALSE;
}

int CToolBar::GetCount() const
{
    return static_cast<int>(Send(TB_BUTTONCOUNT));
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(Send(TB_COMMANDTOINDEX, nIDFind));
}

// Clears *pButton before asking, so after a failure it holds zeros; GetButtonInfo relies on this.
BOOL CToolBar::GetButton(int nIndex, TBBUTTON* pButton) const
{
    *pButton = TBBUTTON{};
    return nIndex >= 0 && Send(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pButton));
}

void CToolBar::SetButton(int nIndex, const TBBUTTON& button)
{
    TBBUTTON old{};
    // The callers edit a copy read from the control, so bytes they leave alone compare equal and
    // an unchanged button is not replaced.
    if (!GetButton(nIndex, &old) || std::memcmp(&old, &button, sizeof button) == 0)
        return;
    // Deleting and inserting at the same index leaves the other buttons' positions as they were.
    Send(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex));
    Send(TB_INSERTBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    return GetButton(nIndex, &button) ? static_cast<UINT>(button.idCommand) : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    if (nIndex < 0 || !Send(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect)))
        ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    return GetButton(nIndex, &button) ? StyleOf(button) : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return;
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    button.fsState = StateFromStyle(nStyle);
    SetButton(nIndex, button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    // The result is not tested: for a bad index the zeroed button gives id 0, image 0 and a style
    // with the disabled bit set.
    GetButton(nIndex, &button);
    nID = static_cast<UINT>(button.idCommand);
    nStyle = StyleOf(button);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    if (!GetButton(nIndex, &button))
        return;
    button.idCommand = static_cast<int>(nID);
    button.fsStyle = static_cast<BYTE>(LOWORD(nStyle));
    button.fsState = StateFromStyle(nStyle);
    button.iBitmap = iImage;
    SetButton(nIndex, button);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const LRESULT lSize = Send(TB_GETBUTTONSIZE);
    const int cxButton = LOWORD(lSize);
    const int cyButton = HIWORD(lSize);
    // A column of 5 buttons of 24 by 22 measures 28 by 110 unstretched; separators count as full
    // buttons here.
    if (!bHorz)
        return CSize(cxButton + kVerticalMargins, bStretch ? 32767 : cyButton * GetCount());
    int cxRow = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        // The right edge of the furthest button is the row's width. A hidden button has an empty
        // rectangle and adds nothing.
        cxRow = std::max<int>(cxRow, rect.right);
    }
    return CSize(bStretch ? 32767 : cxRow, cyButton + kVerticalMargins);
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        TBBUTTON button;
        // Separators have no command to update.
        if (!GetButton(static_cast<int>(state.m_nIndex), &button) || (button.fsStyle & TBSTYLE_SEP))
            continue;
        // State and SetState address the button by m_nID, so it has to be set before DoUpdate
        // calls the handlers.
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

UINT CToolBar::CommandAt(POINT point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        TBBUTTON button;
        CRect rect;
        GetItemRect(i, &rect);
        // A point on a separator or between buttons finds no command, and the result is 0.
        if (rect.PtInRect(point) && GetButton(i, &button) && !(button.fsStyle & TBSTYLE_SEP))
            return static_cast<UINT>(button.idCommand);
    }
    return 0;
}

LRESULT CToolBar::OnHelpHitTest(WPARAM, LPARAM lParam)
{
    const UINT nID = CommandAt(CPoint(lParam));
    // 0 says that no command lies under the point; otherwise the command id is shifted into the
    // help range by HID_BASE_COMMAND.
    return nID ? static_cast<LRESULT>(HID_BASE_COMMAND + nID) : 0;
}
