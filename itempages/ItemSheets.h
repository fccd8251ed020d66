// The property sheets of the item kinds. Each adds the pages it holds in the order of its
// kind's page-order table; the pages join them as they are written, so for now every
// sheet opens without a page, and still saves its item on OK.
#pragma once

#include "ItemPropertySheet.h"

class COnlineSvcPropertySheet : public CItemPropertySheet {
public:
    COnlineSvcPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

private:
    void AddPages();
};

class CCallerPropertySheet : public CItemPropertySheet {
public:
    CCallerPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

private:
    void AddPages();
};

class CGatewayPropertySheet : public CItemPropertySheet {
public:
    CGatewayPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

private:
    void AddPages();
};

// Remote Control and File Transfer. OK always writes the item, changed or not.
class CCallHostPropertySheet : public CItemPropertySheet {
public:
    CCallHostPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

    // The drive table the drives page edits: every drive letter listed, the 26 entries
    // inside the item's record (NULL without a Remote Control item).
    DWORD DriveMask() const { return m_dwDriveMask; }
    int DriveCount() const { return m_nDriveCount; }
    BYTE* DriveTable() const { return m_pDriveTable; }

private:
    void AddPages();

    // The drives page keeps pointers to these, so they live as long as the sheet.
    DWORD m_dwDriveMask = 0;
    int m_nDriveCount = 0;
    BYTE* m_pDriveTable = nullptr;
};

class CBeHostPropertySheet : public CItemPropertySheet {
public:
    CBeHostPropertySheet(CSerialObject* pItem, LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage);

private:
    void AddPages();
};
