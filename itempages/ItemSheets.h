// Placeholder of the item property sheets until their library lands: each sheet ends at
// once as if cancelled.
#pragma once

#include "afx/afxwin.h"

class CSerialObject;

class CPlaceholderItemSheet {
public:
    CPlaceholderItemSheet(CSerialObject*, LPCSTR, CWnd*, UINT) {}
    int DoModal() { return IDCANCEL; }
};

class CCallHostPropertySheet : public CPlaceholderItemSheet {
public:
    using CPlaceholderItemSheet::CPlaceholderItemSheet;
};

class CBeHostPropertySheet : public CPlaceholderItemSheet {
public:
    using CPlaceholderItemSheet::CPlaceholderItemSheet;
};
