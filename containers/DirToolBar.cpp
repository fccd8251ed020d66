/*
 * Turns a table of rows into toolbar buttons and lays a real combo box window over one of them.
 * SetupButtons measures and loads the pictures, counts the shown rows, fills that many buttons and
 * only then calls AddDirCombo, which needs the finished buttons to find its place. The same
 * IsRowShown test drives both the counting and the filling, so the two passes agree. Commands from
 * the combo are passed to the parent window instead of being handled here.
 */
#include "DirToolBar.h"

#include "vlcfgmgr.h"
#include "vlcontainers.h"

#include <algorithm>

namespace {

constexpr int kOptionGroup = 9;
constexpr int kBrowseOption = 9;
constexpr int kComboOption = 10;
constexpr int kSeparatorWidth = 12;
constexpr int kComboWidthPercent = 25;
constexpr int kComboHeightPercent = 15;
constexpr int kScreenWidthMax = 1024;
constexpr int kComboWidthMin = 120;
constexpr int kDropDownHeightMin = 100;
constexpr int kButtonMargin = 7;  // a button is this much larger than its picture each way

// Off when it cannot be read.
BOOL IsOptionOn(int nOption)
{
    int value = 0;
    ::VLGetOptionValue(kOptionGroup, nOption, &value, 0);
    return value != 0;
}

} // namespace

BOOL CDirToolBar::IsRowShown(const CONTAINER_TOOLBAR_ROW& row, BOOL bAllowDirChange)
{
    switch (row.nVisibility) {
    case 0: return TRUE;
    case 1: return bAllowDirChange && IsOptionOn(kBrowseOption);
    case 2: return bAllowDirChange && IsOptionOn(kComboOption);
    default: return FALSE;
    }
}

BOOL CDirToolBar::LoadPictures(UINT nBitmapId)
{
    // The pictures are square, side by side: the strip's height gives their size.
    LPCSTR lpszName = MAKEINTRESOURCEA(nBitmapId);
    // This first load only measures the strip. GetObject copies the sizes into info, so the handle
    // can be freed before LoadBitmap loads the pictures for the toolbar itself.
    HBITMAP hStrip = ::LoadBitmapA(AfxFindResourceHandle(lpszName, RT_BITMAP), lpszName);
    BITMAP info{};
    const BOOL bSized =
        hStrip && ::GetObjectA(hStrip, sizeof info, &info) == sizeof info && info.bmWidth > 0 && info.bmHeight > 0;
    if (hStrip)
        ::DeleteObject(hStrip);
    if (!bSized || !LoadBitmap(nBitmapId))
        return FALSE;
    const SIZE sizeImage{info.bmHeight, info.bmHeight};
    // A strip 16 pixels high gives 16x16 pictures and 23x23 buttons.
    SetSizes(SIZE{sizeImage.cx + kButtonMargin, sizeImage.cy + kButtonMargin}, sizeImage);
    return TRUE;
}

BOOL CDirToolBar::SetupButtons(const CONTAINER_TOOLBAR_ROW* pRows, int nCount, UINT nBitmapId,
                               BOOL bAllowDirChange)
{
    if (!pRows || !LoadPictures(nBitmapId))
        return FALSE;
    // A negative count becomes an empty range.
    const CONTAINER_TOOLBAR_ROW* pEnd = pRows + std::max(nCount, 0);
    const int nShown = static_cast<int>(
        std::count_if(pRows, pEnd, [&](const CONTAINER_TOOLBAR_ROW& row) { return IsRowShown(row, bAllowDirChange); }));
    if (nShown == 0)
        return TRUE;
    // Without ids this only creates nShown blank buttons, which the loop below fills one by one.
    if (!SetButtons(nullptr, nShown))
        return FALSE;
    // nIndex counts shown rows only, so a hidden row leaves no gap between the buttons.
    int nIndex = 0, nComboIndex = -1;
    for (const CONTAINER_TOOLBAR_ROW* pRow = pRows; pRow != pEnd; ++pRow) {
        if (!IsRowShown(*pRow, bAllowDirChange))
            continue;
        // For a separator the last argument is its width in pixels; for a button it is the
        // picture's index.
        if (pRow->nCommand == 0)
            SetButtonInfo(nIndex, ID_SEPARATOR, TBBS_SEPARATOR, kSeparatorWidth);
        else
            SetButtonInfo(nIndex, static_cast<UINT>(pRow->nCommand), TBBS_BUTTON, pRow->iImage);
        // If several shown rows are marked, the last one gets the combo.
        if (pRow->bComboHere)
            nComboIndex = nIndex;
        ++nIndex;
    }
    // Checked again because a marked row with visibility 0 is shown even when the combo option is
    // off.
    if (nComboIndex >= 0 && IsOptionOn(kComboOption))
        return AddDirCombo(nComboIndex, kComboWidthPercent, kComboHeightPercent);
    return TRUE;
}

BOOL CDirToolBar::AddDirCombo(int nIndex, int nWidthPercent, int nHeightPercent)
{
    // Whatever stood before the combo is overwritten by a gap, so the table must not put a needed
    // button there.
    if (nIndex > 0)
        SetButtonInfo(nIndex - 1, ID_SEPARATOR, TBBS_SEPARATOR, kSeparatorWidth);
    const int cxScreen = std::min(::GetSystemMetrics(SM_CXFULLSCREEN), kScreenWidthMax);
    const int cyScreen = ::GetSystemMetrics(SM_CYFULLSCREEN);
    // A screen 1920 wide is capped to 1024 and gives 256 pixels; one 400 wide gives 100, raised to
    // 120. The height has a minimum but no cap.
    const int cxCombo = std::max(cxScreen * nWidthPercent / 100, kComboWidthMin);
    const int cyDropDown = std::max(cyScreen * nHeightPercent / 100, kDropDownHeightMin);
    SetButtonInfo(nIndex, IDC_DIRECTORY_COMBO, TBBS_SEPARATOR, cxCombo);

    // Read after the button took the combo's width, since the window is placed over this
    // rectangle.
    CRect place;
    GetItemRect(nIndex, &place);
    CRect inner;
    GetClientRect(&inner);
    if (m_dwStyle & CBRS_BORDER_TOP)
        inner.top += 2;
    // The low byte is the major Windows version; on any but 4 the combo sits one pixel lower.
    if (LOBYTE(LOWORD(::GetVersion())) != 4)
        inner.top += 1;
    // The height given to a drop-down combo box includes its opened list, not just the closed
    // field.
    const CRect rect(place.left, inner.top, place.right, inner.top + cyDropDown);
    if (!m_combo.Create("COMBOBOX", nullptr, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rect, this,
                        IDC_DIRECTORY_COMBO))
        return FALSE;
    if (::GetSystemMetrics(SM_DBCSENABLED)) {
        m_combo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)));
    } else {
        // Created once and kept in a member, because the control uses the font without owning it.
        if (!m_font.GetSafeHandle())
            m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
        m_combo.SetFont(&m_font);
    }
    return TRUE;
}

CComboBox* CDirToolBar::GetCombo()
{
    return m_combo.m_hWnd && ::IsWindow(m_combo.m_hWnd) ? &m_combo : nullptr;
}

BOOL CDirToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The list's notifications are the frame's to handle.
    if (LOWORD(wParam) == IDC_DIRECTORY_COMBO && lParam && reinterpret_cast<HWND>(lParam) == m_combo.m_hWnd) {
        // wParam goes on unchanged, so the parent still finds the notification code in its high
        // word.
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CToolBar::OnCommand(wParam, lParam);
}
