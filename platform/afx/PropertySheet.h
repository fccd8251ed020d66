// The framework's own property sheet: a dialog with a tab control over its pages and the
// buttons OK, Cancel, Apply Now and Help. A page's window is made on its first activation
// (OnInitDialog), then OnSetActive; leaving a page asks its OnKillActive. The same page
// classes also work in the common controls' sheet, where they answer its PSN_
// notifications.
#pragma once

#include "Dialog.h"
#include "FrameIds.h"

#include <vector>

#define ID_APPLY_NOW 0xEA00

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCSTR lpszTemplateName, UINT nIDCaption = 0);
    // A page that ends before its sheet (a member of a sheet's derived class) leaves it.
    ~CPropertyPage() override;

    // Enables Apply Now while any page is modified; works before the page has a window.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bChanged; }
    // OK becomes Close and Cancel is disabled: the changes can no longer be undone.
    void CancelToClose();

    virtual BOOL OnSetActive();
    // FALSE keeps the page; the base takes the controls' values.
    virtual BOOL OnKillActive();
    // The changes are taken: the base does nothing (a page does not end the sheet).
    void OnOK() override;
    void OnCancel() override;
    // The common controls' Apply: OnOK, TRUE when the changes are good.
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();

    // Keys belong to the sheet, which runs the dialog manager over every page at once.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The tab's label: the caption given, else the template's.
    CString GetTitle() const;
    // Makes the window as a child dialog of `hWndSheet`; FALSE when the template fails.
    BOOL CreatePage(HWND hWndSheet);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertySheet;
    UINT m_nIDCaption = 0;
    BOOL m_bChanged = FALSE;
    CPropertySheet* m_pSheet = nullptr;  // the framework sheet holding the page, if any
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd = NULL, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const { return m_nCurPage; }
    // Leaves the current page (which may refuse) and shows this one; before the sheet has
    // a window it chooses the first page.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);

    // Runs the sheet owned by GetSafeOwner(m_pParentWnd): IDOK or IDCANCEL, -1 when the
    // sheet could not be made.
    virtual int DoModal();
    void EndDialog(int nEndID);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;

protected:
    // The sheet's window exists with its pages' tabs and the buttons, the first page shown.
    virtual BOOL OnInitDialog();
    void OnOK();
    void OnCancel();
    void OnApplyNow();

    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CPropertyPage;
    int IndexOf(const CPropertyPage* pPage) const;
    BOOL Activate(int nPage);
    // Apply Now enabled while any page is modified.
    void UpdateApplyNow();
    void CancelToClose();

    std::vector<CPropertyPage*> m_pages;
    int m_nCurPage = 0;
    HWND m_hWndTab = nullptr;
    BOOL m_bEnded = FALSE;
    int m_nResult = IDCANCEL;
};
