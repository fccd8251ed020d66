// The list view's state and behaviour. Its rows live here; the parent learns of changes
// and is asked for callback texts and images through WM_NOTIFY.
#pragma once

#include "comctl/listview.h"

#include <optional>
#include <string>
#include <vector>

namespace vl::comctl {

struct ListItem {
    std::string text;
    bool textCallback = false;
    int image = 0;
    LPARAM param = 0;
    UINT state = 0;
    struct SubItem {
        std::string text;
        bool callback = false;
    };
    std::vector<SubItem> subItems;  // sub-item n at n - 1
    // Where the owner or a drag put it in the icon views, and for which view.
    std::optional<POINT> position;
    DWORD positionView = 0;
};

struct ListColumn {
    int fmt = LVCFMT_LEFT;
    int width = 0;
    std::string text;
    int subItem = 0;
};

// Where an item's pieces lie, in client coordinates.
struct ItemParts {
    POINT origin{};  // the corner its owner places it by
    RECT bounds{};
    RECT state{};
    RECT icon{};
    RECT label{};
};

class ListView {
public:
    ListView(HWND hwnd, const CREATESTRUCTA&);
    ~ListView();
    ListView(const ListView&) = delete;
    ListView& operator=(const ListView&) = delete;

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The label edit's keys and focus end the edit through these.
    void EndEdit(bool commit);
    LRESULT CallEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    DWORD Style() const;
    DWORD View() const { return Style() & LVS_TYPEMASK; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(INT_PTR index) const { return index >= 0 && index < Count(); }
    ListItem& At(INT_PTR index) { return m_items[static_cast<size_t>(index)]; }
    const ListItem& At(INT_PTR index) const { return m_items[static_cast<size_t>(index)]; }

    // Notifications.
    LRESULT Notify(NMHDR& header, UINT code) const;
    LRESULT NotifyItem(UINT code, int index, POINT at = {}, UINT newState = 0, UINT oldState = 0, UINT changed = 0) const;

    // Items (ListViewItems.cpp).
    LRESULT Insert(const LVITEMA* item);
    LRESULT SetItem(const LVITEMA* item, bool notifyState);
    LRESULT GetItem(LVITEMA* item) const;
    LRESULT GetItemText(INT_PTR index, LVITEMA* item) const;
    LRESULT SetItemText(INT_PTR index, const LVITEMA* item);
    LRESULT Delete(INT_PTR index);
    LRESULT DeleteAll();
    LRESULT SetStateRequest(INT_PTR index, const LVITEMA* item);
    LRESULT NextItem(INT_PTR start, UINT flags) const;
    LRESULT Find(INT_PTR start, const LVFINDINFOA* info) const;
    LRESULT Sort(LPARAM sortParam, PFNLVCOMPARE compare);
    int SelectedCount() const;
    int FocusedItem() const;
    // Sets the masked bits of one row and reports a change; true when something changed.
    bool ChangeState(int index, UINT state, UINT mask);
    // What a user's choice of `index` does: the other rows deselected, this one selected,
    // then the focus moved to it.
    void SelectOnly(int index);
    void MoveFocus(int index);
    std::string ShownText(int index, int subItem) const;
    int ShownImage(int index) const;

    // Columns.
    LRESULT InsertColumn(INT_PTR index, const LVCOLUMNA* column);
    LRESULT GetColumn(INT_PTR index, LVCOLUMNA* column) const;
    LRESULT DeleteColumn(INT_PTR index);
    LRESULT ColumnWidth(INT_PTR index) const;
    LRESULT SetColumnWidth(INT_PTR index, int width);

    // Geometry (ListViewLayout.cpp).
    int FontHeight() const;
    SIZE ImageSize(int which) const;
    int RowHeight() const;
    int HeaderHeight() const;
    SIZE IconCell() const;
    int CellWidth() const;  // a list or small-icon cell
    int ReportWidth() const;
    POINT GridSlot(int index, SIZE cell) const;
    ItemParts Parts(int index) const;
    int LabelWidth(int index) const;
    // The item under `at` with LVHT_ flags, or -1 with LVHT_NOWHERE.
    int HitTest(POINT at, UINT* flags) const;
    int ColumnAt(int x) const;
    void EnsureVisible(int index);
    LRESULT ItemRect(INT_PTR index, RECT* rect) const;
    LRESULT ItemPosition(INT_PTR index, POINT* at) const;
    LRESULT SetItemPosition(INT_PTR index, const POINT* at);
    void Arrange();
    void Changed();

    // Painting (ListViewPaint.cpp).
    void Paint(HDC dc) const;
    void PaintHeader(HDC dc) const;
    void PaintItem(HDC dc, int index, const ItemParts& parts) const;
    void PaintLabel(HDC dc, const std::string& text, RECT rect, int fmt) const;
    HIMAGELIST CreateDragImage(INT_PTR index, POINT* at) const;

    // Input (ListViewInput.cpp).
    void OnButtonDown(bool right, POINT at, bool doubleClick);
    void OnMouseMove(POINT at);
    void OnButtonUp(bool right, POINT at);
    void ClickSelect(int index, bool right);
    void OnKeyDown(UINT vk);
    void OnChar(char c);
    void OnTimer(UINT_PTR id);

    // The label edit (ListViewEdit.cpp).
    HWND BeginEdit(INT_PTR index);

    HWND m_hwnd;
    std::vector<ListItem> m_items;
    std::vector<ListColumn> m_columns;
    HIMAGELIST m_images[3] = {};
    int m_top = 0;        // first row shown in the report and list views
    int m_originY = 0;    // scroll of the icon views
    int m_listWidth = 0;  // a list view's column width set by its owner; 0 measures
    int m_ownerRowHeight = 0;
    bool m_focused = false;

    // A press being held: its button, row and place, and whether its release edits the label.
    struct Press {
        bool right = false;
        int index = -1;
        POINT at{};
        bool editsLabel = false;
    };
    std::optional<Press> m_press;
    int m_editPending = -1;  // the row whose label edit starts when the timer fires

    HWND m_edit = nullptr;
    int m_editItem = -1;
    WNDPROC m_editProc = nullptr;
    bool m_ending = false;
};

} // namespace vl::comctl
