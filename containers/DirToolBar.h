// The toolbar of an item-file kind's frame: buttons from the kind's table, shown by the
// group-9 options, and the drop-down list of recent item directories in the place of one
// of its separators. The list's notifications go on to the frame.
#pragma once

#include "ContainerFrame.h"

#include "afx/afxext.h"

class CDirToolBar : public CToolBar {
public:
    // Whether a table row shows: the options (9, 9) browse and (9, 10) combo, each off when
    // unreadable, and both only when the directory may be changed.
    static BOOL IsRowShown(const CONTAINER_TOOLBAR_ROW& row, BOOL bAllowDirChange);

    // The bitmap's pictures, then one button per shown row; the combo where its row says
    // when option (9, 10) is on. FALSE when the pictures or the combo cannot be made.
    BOOL SetupButtons(const CONTAINER_TOOLBAR_ROW* pRows, int nCount, UINT nBitmapId, BOOL bAllowDirChange);
    // The combo at button nIndex, its width and drop-down height in percent of the screen.
    BOOL AddDirCombo(int nIndex, int nWidthPercent, int nHeightPercent);

    // NULL while the toolbar has no combo window.
    CComboBox* GetCombo();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL LoadPictures(UINT nBitmapId);

    CComboBox m_combo;
    CFont m_font;
};
