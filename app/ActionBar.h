// The main window's tool bar: one button per item kind the user may switch to, the
// new-or-recent button and exit, each shown by its option of group 9. The bar also installs
// the main window's menu and takes the commands of hidden buttons out of it.
#pragma once

#include "afx/afxext.h"

struct ActionBarButton {
    UINT nCommand;       // 0 ends the table
    int nOption;         // option (9, nOption) shows the button
    int iImage;
    BOOL bSeparatorAfter;
    BOOL bRemoveFromMenu;
};

class CActionBar : public CToolBar {
public:
    CActionBar(UINT nMenuId, BOOL bAutoDelete);

    static const ActionBarButton s_buttons[];

    BOOL Create(CWnd* pFrame, DWORD dwStyle, UINT nID);
    BOOL SetupButtons(const ActionBarButton* pTable, CWnd* pFrame);
    static int CountButtons(const ActionBarButton* pTable);
    BOOL LoadButtonBitmap();
    // Removes the command from the menu or its pop-ups and tidies the separators around the gap.
    static BOOL RemoveCommandFromMenu(HMENU hMenu, UINT nCommand);

    int GetButtonCount() const { return m_nButtons; }

private:
    UINT m_nMenuId;
    int m_nButtons = 0;
};

// A button's option of group 9; one that cannot be read counts as shown.
BOOL IsActionBarOptionOn(int nOption);
