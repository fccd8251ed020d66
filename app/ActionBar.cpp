/*
 * Builds the main window's tool bar from a table of rows, skipping rows whose option is off.
 * Create makes the window and hands the table to SetupButtons, which installs the menu, loads the
 * picture strip, then walks the table twice: CountButtons sizes the bar and a second loop fills
 * it. Both walks must apply the same separator rule, or the indices no longer match the allocated
 * buttons.
 */
#include "ActionBar.h"

#include "vlcfgmgr.h"
#include "vlmain.h"

namespace {

constexpr int kOptionGroup = 9;
constexpr int kSmallPicturesOption = 8;
constexpr int kImagesPerStrip = 8;
constexpr int kSeparatorWidth = 12;

} // namespace

// With every option on this gives 10 bar entries: 8 buttons and 2 separators, one after the first
// row and one before exit. Exit has bRemoveFromMenu FALSE, so its menu command survives when its
// button is hidden.
const ActionBarButton CActionBar::s_buttons[] = {
    {ID_NEW_OR_RECENT, 0, 0, TRUE, TRUE},
    {ID_VIEW_BEHOST, 1, 3, FALSE, TRUE},
    {ID_VIEW_REMOTECTRL, 2, 1, FALSE, TRUE},
    {ID_VIEW_FILEXFER, 3, 4, FALSE, TRUE},
    {ID_VIEW_GATEWAY, 4, 5, FALSE, TRUE},
    {ID_VIEW_RAS, 5, 6, FALSE, TRUE},
    {ID_VIEW_ONLINESVC, 6, 2, TRUE, TRUE},
    {ID_MAIN_EXIT, 7, 7, FALSE, FALSE},
    {0, 0, 0, FALSE, FALSE},
};

BOOL IsActionBarOptionOn(int nOption)
{
    int value = 1;
    if (!VLGetOptionValue(kOptionGroup, nOption, &value, 0))
        return TRUE;
    return value != 0;
}

CActionBar::CActionBar(UINT nMenuId, BOOL bAutoDelete) : m_nMenuId(nMenuId)
{
    m_bAutoDelete = bAutoDelete;
}

BOOL CActionBar::Create(CWnd* pFrame, DWORD dwStyle, UINT nID)
{
    if (!CToolBar::Create(pFrame, dwStyle, nID))
        return FALSE;
    // Nothing may touch a member after DestroyWindow here, because a bar made with bAutoDelete is
    // deleted together with its window.
    if (!SetupButtons(s_buttons, pFrame)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CActionBar::SetupButtons(const ActionBarButton* pTable, CWnd* pFrame)
{
    if (!pTable)
        return FALSE;
    BOOL bMenuInstalled = FALSE;
    // A child window has no menu, its menu slot holds the control id, so only a top-level frame
    // gets one.
    if (m_nMenuId && pFrame && !(pFrame->GetStyle() & WS_CHILD)) {
        LPCSTR lpszName = MAKEINTRESOURCEA(m_nMenuId);
        HMENU hMenu = ::LoadMenuA(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
        if (hMenu) {
            HMENU hOld = ::GetMenu(pFrame->m_hWnd);
            ::SetMenu(pFrame->m_hWnd, hMenu);
            // The framework puts m_hMenuDefault back when it resets the frame's menu, so it has to
            // name the new menu before the old one is destroyed.
            if (auto* pFrameWnd = dynamic_cast<CFrameWnd*>(pFrame))
                pFrameWnd->m_hMenuDefault = hMenu;
            if (hOld && hOld != hMenu)
                ::DestroyMenu(hOld);
            ::DrawMenuBar(pFrame->m_hWnd);
            bMenuInstalled = TRUE;
        }
    }
    if (!LoadButtonBitmap())
        return FALSE;
    const int count = CountButtons(pTable);
    // SetButtons is skipped for a count of 0, since the framework expects at least one button.
    if (count >= 1 && !SetButtons(NULL, count))
        return FALSE;
    m_nButtons = count;

    int index = 0;
    BOOL bSeparatorPending = FALSE;
    for (const ActionBarButton* pRow = pTable; pRow->nCommand; ++pRow) {
        if (IsActionBarOptionOn(pRow->nOption)) {
            // A separator is written only once another visible button follows, so the bar never
            // ends with one. The last argument is a width for a separator but a picture index for
            // a button.
            if (bSeparatorPending)
                SetButtonInfo(index++, ID_SEPARATOR, TBBS_SEPARATOR, kSeparatorWidth);
            bSeparatorPending = FALSE;
            SetButtonInfo(index++, pRow->nCommand, TBBS_BUTTON, pRow->iImage);
            if (pRow->bSeparatorAfter)
                bSeparatorPending = TRUE;
        } else {
            if (bMenuInstalled && pRow->bRemoveFromMenu &&
                RemoveCommandFromMenu(::GetMenu(pFrame->m_hWnd), pRow->nCommand))
                ::DrawMenuBar(pFrame->m_hWnd);
            // A hidden row passes its separator on, but not before the first visible button, so
            // the bar never starts with one.
            if (index > 0 && pRow->bSeparatorAfter)
                bSeparatorPending = TRUE;
        }
    }
    return TRUE;
}

int CActionBar::CountButtons(const ActionBarButton* pTable)
{
    if (!pTable)
        return 0;
    int count = 0;
    BOOL bSeparatorPending = FALSE;
    for (const ActionBarButton* pRow = pTable; pRow->nCommand; ++pRow) {
        if (IsActionBarOptionOn(pRow->nOption)) {
            // A visible row takes 2 places when a separator is due before it. If only the row with
            // option 2 is hidden, its separator still precedes exit and the count is 9.
            count += bSeparatorPending ? 2 : 1;
            bSeparatorPending = pRow->bSeparatorAfter;
        } else if (count > 0 && pRow->bSeparatorAfter) {
            bSeparatorPending = TRUE;
        }
    }
    return count;
}

BOOL CActionBar::LoadButtonBitmap()
{
    // Option 8 on, or unreadable, selects the large strip; off selects the small one.
    const UINT nStrip = IsActionBarOptionOn(kSmallPicturesOption) ? IDB_ACTIONBAR_LARGE : IDB_ACTIONBAR_SMALL;
    LPCSTR lpszName = MAKEINTRESOURCEA(nStrip);
    HBITMAP hStrip = ::LoadBitmapA(AfxFindResourceHandle(lpszName, RT_BITMAP), lpszName);
    BITMAP info{};
    const BOOL bSized = hStrip && ::GetObjectA(hStrip, sizeof info, &info) == sizeof info && info.bmWidth > 0 &&
                        info.bmHeight > 0;
    if (hStrip)
        ::DeleteObject(hStrip);
    if (!bSized || !LoadBitmap(nStrip))
        return FALSE;
    // The strip holds 8 pictures side by side: one of 128 by 16 pixels would give pictures of 16
    // by 16 and buttons of 22 by 22.
    const SIZE sizeImage{info.bmWidth / kImagesPerStrip, info.bmHeight};
    SetSizes(SIZE{sizeImage.cx + 6, sizeImage.cy + 6}, sizeImage);
    return TRUE;
}

namespace {

BOOL IsSeparatorAt(HMENU hMenu, int nPos)
{
    return ::GetMenuItemID(hMenu, nPos) == 0 && !::GetSubMenu(hMenu, nPos);
}

} // namespace

BOOL CActionBar::RemoveCommandFromMenu(HMENU hMenu, UINT nCommand)
{
    if (!hMenu)
        return FALSE;
    const int count = ::GetMenuItemCount(hMenu);
    for (int pos = 0; pos < count; ++pos) {
        if (HMENU hPopup = ::GetSubMenu(hMenu, pos)) {
            if (RemoveCommandFromMenu(hPopup, nCommand))
                return TRUE;
            continue;
        }
        const UINT nID = ::GetMenuItemID(hMenu, pos);
        // Separators report id 0, so they are passed over even when nCommand is 0.
        if (nID == 0 || nID != nCommand)
            continue;
        ::RemoveMenu(hMenu, static_cast<UINT>(pos), MF_BYPOSITION);
        // After the removal pos names the item that followed, while count is still the old number,
        // so count - pos == 1 means the last item went. In A, separator, X, separator, B, removing
        // X at 2 leaves separators at 1 and 2, and the one at 2 goes.
        if (pos == 0) {
            if (::GetMenuItemCount(hMenu) > 0 && IsSeparatorAt(hMenu, 0))
                ::RemoveMenu(hMenu, 0, MF_BYPOSITION);
        } else if (count - pos == 1) {
            if (IsSeparatorAt(hMenu, pos - 1))
                ::RemoveMenu(hMenu, static_cast<UINT>(pos - 1), MF_BYPOSITION);
        } else if (IsSeparatorAt(hMenu, pos) && IsSeparatorAt(hMenu, pos - 1)) {
            ::RemoveMenu(hMenu, static_cast<UINT>(pos), MF_BYPOSITION);
        }
        return TRUE;
    }
    return FALSE;
}
