// A running property sheet: its pages, the current one, and the protocol between the tab
// control, the buttons and the pages.
#pragma once

#include "SheetPage.h"

#include <set>
#include <vector>

namespace vl::comctl {

class Sheet {
public:
    // Takes over `pages`: each is released when the sheet ends.
    Sheet(const PROPSHEETHEADERA& header, std::vector<SheetPage*> pages);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // The dialog procedure of every sheet window; WM_INITDIALOG's lParam is the Sheet.
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::string Caption() const;
    // The font of the first page's template, which sizes the sheet and its buttons.
    vl::kernel::DialogFont Font() const;
    // True when a page asked to save and every page agreed.
    bool Saved() const { return m_saved; }
    bool Ended() const { return m_ended; }
    // Keys the sheet takes before the dialog manager: Ctrl+Tab and Ctrl+PageDown move on.
    bool PreTranslate(const MSG& msg);
    // Destroys the page windows, in page order.
    void DestroyPageWindows();
    // Releases every page once; the second call does nothing.
    void ReleasePages();

private:
    void Build();              // the tab, the buttons and the sheet's size
    void PlacePage(HWND page);
    int StartPage() const;

    LRESULT NotifyPage(SheetPage& page, UINT code, LPARAM lParam = 0);
    // PSN_KILLACTIVE to the current page: false when it refuses to be left.
    bool LeaveCurrent();
    bool Activate(int index);
    // Leaves the current page and shows `index`; false when the current one refused.
    bool SwitchTo(int index);
    bool Apply(bool fromOk);
    void Cancel();
    void End(INT_PTR result);
    void SetChanged(HWND page, bool changed);
    void PressButton(int id);
    BOOL Command(WORD id);
    INT_PTR Notify(const NMHDR& header);
    INT_PTR Message(UINT message, WPARAM wParam, LPARAM lParam);

    PROPSHEETHEADERA m_header;
    std::vector<SheetPage*> m_pages;
    HWND m_hwnd = nullptr;
    HWND m_tab = nullptr;
    int m_current = -1;
    std::set<HWND> m_changed;
    bool m_saved = false;
    bool m_ended = false;
    bool m_released = false;
};

} // namespace vl::comctl
