// A form holding one list view; the form records what the list view tells it and answers
// for callback texts and label edits as a test asks.
#pragma once

#include "user/support/WindowTest.h"

#include "automation/WindowTarget.h"
#include "comctl/comctl.h"
#include "kernel/text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace lvtest {

constexpr int kListId = 300;

// One record shape serves all the notifications. Fields that a code does not fill keep their
// defaults, and for LVN_KEYDOWN item holds the virtual key instead of a row.
struct Note {
    UINT code = 0;
    int item = -1;
    UINT newState = 0, oldState = 0;
    int subItem = 0;
    std::string text;       // LVN_ENDLABELEDIT's text, "<null>" when cancelled
    HWND editDuring = nullptr;  // LVM_GETEDITCONTROL while LVN_BEGINLABELEDIT runs
};

// What the form heard and how it answers; the test thread owns it.
struct Owner {
    std::vector<Note> notes;
    std::vector<UINT> order;          // WM_NOTIFY codes and WM_CONTEXTMENU, as they came
    std::map<int, std::string> texts;  // callback texts by row lParam; absent gives NULL
    bool refuseEdit = false;

    // The window procedure is a plain function with no link to the fixture, so both reach the same
    // state through this one instance. It outlives a single test, which is why SetUp resets it.
    static Owner& Get()
    {
        static Owner owner;
        return owner;
    }
};

// Records each notification, then answers it. Codes go into order before the switch, so order also
// shows how WM_CONTEXTMENU falls among the notifications, which notes cannot.
inline LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Owner& owner = Owner::Get();
    if (message == WM_CONTEXTMENU) {
        owner.order.push_back(WM_CONTEXTMENU);
        return 0;
    }
    if (message != WM_NOTIFY)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    owner.order.push_back(header->code);
    Note note;
    note.code = header->code;
    switch (header->code) {
    case LVN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
        // The key is ten times the row's lParam plus the column: lParam 2 and column 1 give 21.
        // Columns 0 to 9 therefore have keys of their own, while column 10 would run into the next
        // row's.
        auto it = owner.texts.find(static_cast<int>(info->item.lParam * 10 + info->item.iSubItem));
        if (it == owner.texts.end())
            info->item.pszText = nullptr;
        else
            lstrcpynA(info->item.pszText, it->second.c_str(), info->item.cchTextMax);
        owner.order.pop_back();  // asked too often to be worth recording
        return 0;
    }
    case LVN_BEGINLABELEDITA: {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
        note.item = info->item.iItem;
        // Asks the list back while it is still waiting for this answer, which shows whether the
        // edit exists by then.
        note.editDuring = reinterpret_cast<HWND>(SendMessageA(header->hwndFrom, LVM_GETEDITCONTROL, 0, 0));
        owner.notes.push_back(note);
        // A nonzero answer stops the edit from going ahead.
        return owner.refuseEdit;
    }
    case LVN_ENDLABELEDITA: {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
        note.item = info->item.iItem;
        note.text = info->item.pszText ? info->item.pszText : "<null>";
        owner.notes.push_back(note);
        // TRUE lets the list keep the new text; 0 would turn it down.
        return TRUE;
    }
    // NMLVKEYDOWN has a different layout from NMLISTVIEW, so it cannot go through the default
    // case.
    case LVN_KEYDOWN:
        note.item = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        owner.notes.push_back(note);
        return 0;
    // Item changes and drags carry an NMLISTVIEW. Clicks carry an NMITEMACTIVATE, whose leading
    // fields are the same, so one cast reads the row, column and states of both.
    default: {
        const auto* info = reinterpret_cast<const NMLISTVIEW*>(lParam);
        note.item = info->iItem;
        note.subItem = info->iSubItem;
        note.newState = info->uNewState;
        note.oldState = info->uOldState;
        owner.notes.push_back(note);
        return 0;
    }
    }
}

// Tests call MakeList, then AddColumn where a report needs columns, act through m_target or
// messages, and read the outcome from Owner.
class ListViewTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = FormProc;
        wc.lpszClassName = "ListViewForm";
        RegisterClassA(&wc);
        // Reset before the form exists, so that neither records nor answers from an earlier test
        // reach this one.
        Owner::Get() = Owner{};
        m_form = CreateWindowExA(0, "ListViewForm", "Items", WS_POPUP | WS_VISIBLE, 10, 10, 420, 320, nullptr, nullptr,
                                 nullptr, nullptr);
    }

    // Makes the list, fills it and empties the records, so a test starts with nothing heard.
    // Columns are left to AddColumn, whose messages come after the clearing.
    HWND MakeList(DWORD style, std::initializer_list<const char*> rows)
    {
        m_list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | style, 10, 10, 400, 300, m_form,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
        int n = 0;
        for (const char* text : rows) {
            LVITEMA item{};
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.iItem = n;
            item.pszText = const_cast<LPSTR>(text);
            // The lParam equals the row's index at insertion, and n moves on here: three rows get
            // 0, 1 and 2.
            item.lParam = n++;
            SendMessageA(m_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        // Waits first, so that late messages from creation are also among those cleared.
        m_target.WaitIdle();
        Owner::Get().notes.clear();
        Owner::Get().order.clear();
        return m_list;
    }

    // Takes the next index from m_columns, which counts over the whole test and not per list. A
    // test that makes a second list sets it back to 0.
    void AddColumn(const char* title, int width)
    {
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<LPSTR>(title);
        column.cx = width;
        const int count = static_cast<int>(m_columns++);
        SendMessageA(m_list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column));
    }

    // Bits outside mask keep their value, and a row of -1 addresses all the rows at once.
    // LVM_SETITEMSTATE reads just the two state fields, so item.mask stays 0.
    void SetState(int row, UINT state, UINT mask)
    {
        LVITEMA item{};
        item.state = state;
        item.stateMask = mask;
        SendMessageA(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }

    // The buffer holds 63 characters and a terminator, so longer texts come back cut. It starts
    // zeroed, so a request that writes nothing gives an empty string.
    std::string Text(int row, int subItem = 0) const
    {
        char text[64] = {};
        LVITEMA item{};
        item.iSubItem = subItem;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(m_list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return text;
    }

    // A clicks value of 2 makes a double click out of one call, which differs from two calls with
    // one click each.
    vl::automation::Outcome ClickRow(uint32_t row, vl::automation::MouseButton button = vl::automation::MouseButton::Left,
                                     vl::automation::RowPart part = vl::automation::RowPart::Label, uint32_t clicks = 1)
    {
        vl::automation::ClickArgs click;
        click.row = vl::automation::RowRef{row, {}};
        click.button = button;
        click.part = part;
        click.clicks = clicks;
        return m_target.Click(m_list, click);
    }

    // Notes of one code.
    static std::vector<Note> Of(UINT code)
    {
        // Builds a copy, so the result stays as it was when more notes arrive or the records are
        // cleared.
        std::vector<Note> out;
        for (const Note& n : Owner::Get().notes) {
            if (n.code == code)
                out.push_back(n);
        }
        return out;
    }

    vl::automation::WindowTarget m_target;
    HWND m_form = nullptr;
    HWND m_list = nullptr;
    size_t m_columns = 0;
};

} // namespace lvtest
