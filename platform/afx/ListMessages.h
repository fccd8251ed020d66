// Inside the framework: the messages by which list boxes and combo boxes do the same things,
// so that one piece of code serves both kinds.
#pragma once

#include "String.h"
#include "user/user.h"

struct AfxListMessages {
    UINT addString, insertString, deleteString, resetContent, getCount;
    UINT getCurSel, setCurSel, getTextLen, getText, getItemData, setItemData;
    UINT findString, findStringExact, selectString;
    LRESULT error;
};

inline constexpr AfxListMessages kAfxListBox{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,
                                             LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXTLEN, LB_GETTEXT, LB_GETITEMDATA,
                                             LB_SETITEMDATA, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_ERR};
inline constexpr AfxListMessages kAfxComboBox{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
                                              CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETITEMDATA,
                                              CB_SETITEMDATA, CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_ERR};

// Item nIndex's text into rString (empty when there is no such item); the length or the error.
int AfxGetListText(HWND hWnd, int nIndex, CString& rString, const AfxListMessages& m);
