// Scroll bars: the "ScrollBar" control and the bars in a window's frame (WS_VSCROLL,
// WS_HSCROLL), with the functions that set and read both.
#include "user/controls/ControlKit.h"
#include "user/controls/Controls.h"
#include "user/controls/ScrollState.h"

#include "user/WindowSeams.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace vl::user::controls {

// The last position that still shows a full page: a range of 0 to 99 with a page of 10 stops at 99
// - 9 = 90. Pages of 0 and 1 both leave the whole range reachable.
int ScrollState::MaxPos() const
{
    return std::max(m_min, m_max - std::max(static_cast<int>(m_page) - 1, 0));
}

// Range, page and position are taken in this order because each is limited by the one before. The
// limits are applied even when fMask leaves a field out, so shrinking the range alone also cuts
// the page and moves the position. Returns the position after clamping, which may differ from
// nPos.
int ScrollState::Set(const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        // An inverted range collapses to the single position nMin, which keeps the bounds given to
        // the clamp below in order.
        m_max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        m_page = info.nPage;
    // The page never exceeds the number of positions, so MaxPos() does not fall below the minimum.
    m_page = std::min<UINT>(m_page, static_cast<UINT>(m_max - m_min + 1));
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    m_pos = std::clamp(m_pos, m_min, MaxPos());
    m_trackPos = m_pos;
    return m_pos;
}

// Writes the fields fMask names and leaves the others as the caller had them.
void ScrollState::Get(SCROLLINFO* info) const
{
    if (info->fMask & SIF_RANGE) {
        info->nMin = m_min;
        info->nMax = m_max;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = m_page;
    if (info->fMask & SIF_POS)
        info->nPos = m_pos;
    if (info->fMask & SIF_TRACKPOS)
        info->nTrackPos = m_trackPos;
}

// Lays the bar out afresh for each click. With length 100, thickness 16, range 0 to 99, page 10
// and position 45, the track is 68 pixels. The thumb's share of 6 is raised to 8, and it starts at
// 16 + 60 * 45 / 90 = 46. Pixels 46 to 53 are then the thumb, 16 to 45 page up and 54 to 83 page
// down. A horizontal bar uses the same codes, as the left and right ones have equal values.
WORD ScrollCodeAt(const ScrollState& state, int length, int thickness, int along)
{
    if (along < thickness)
        return SB_LINEUP;
    if (along >= length - thickness)
        return SB_LINEDOWN;
    const int track = std::max(0, length - 2 * thickness);
    SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
    state.Get(&info);
    const int span = state.Max() - state.Min() + 1;
    // The thumb takes the page's share of the track, but at least half the bar's thickness;
    // without a page it is as long as the bar is thick, or as the track if that is shorter.
    const int thumb = info.nPage ? std::clamp(static_cast<int>(track * static_cast<int>(info.nPage) / std::max(span, 1)), thickness / 2, track)
                                 : std::min(thickness, track);
    const int travel = state.MaxPos() - state.Min();
    // With nowhere to scroll, travel is 0 and the thumb rests against the first arrow, which also
    // avoids a division by zero.
    const int thumbAt = thickness + (travel > 0 ? (track - thumb) * (state.Pos() - state.Min()) / travel : 0);
    if (along < thumbAt)
        return SB_PAGEUP;
    if (along >= thumbAt + thumb)
        return SB_PAGEDOWN;
    return SB_ENDSCROLL;
}

namespace {

// The scroll bars of windows' frames, by window; an entry goes when its window does.
struct FrameBars {
    std::mutex lock;
    std::map<HWND, ScrollState> vertical;    // guarded by lock
    std::map<HWND, ScrollState> horizontal;  // guarded by lock
};

// The first call creates the maps and registers the one listener that removes entries. The object
// is never deleted, so the pointer the listener holds stays valid until the process ends.
FrameBars& Bars()
{
    static auto* bars = [] {
        auto* made = new FrameBars;
        AddWindowListener([made](HWND hwnd, WindowChange change) {
            if (change != WindowChange::Destroyed)
                return;
            std::lock_guard<std::mutex> guard(made->lock);
            made->vertical.erase(hwnd);
            made->horizontal.erase(hwnd);
        });
        return made;
    }();
    return *bars;
}

// Anything but SB_VERT selects the horizontal map, so callers must deal with SB_CTL first. They
// hold the lock for as long as they use the reference.
std::map<HWND, ScrollState>& BarsOf(FrameBars& bars, int bar)
{
    return bar == SB_VERT ? bars.vertical : bars.horizontal;
}

bool ValidBar(HWND hwnd, int bar)
{
    if (!IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    if (bar != SB_CTL && bar != SB_VERT && bar != SB_HORZ) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// A null pointer or a cbSize other than the structure's exact size fails with
// ERROR_INVALID_PARAMETER.
bool ValidInfo(const SCROLLINFO* info)
{
    if (info && info->cbSize == sizeof(SCROLLINFO))
        return true;
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// One "ScrollBar" control: it answers the SBM_ messages from its own ScrollState and turns clicks
// into scroll messages to its parent.
class ScrollBar {
public:
    ScrollBar(HWND hwnd, const CREATESTRUCTA&)
        : m_hwnd(hwnd)
    {
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case SBM_SETSCROLLINFO:
            return ChangeTo(*reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        case SBM_GETSCROLLINFO:
            m_state.Get(reinterpret_cast<SCROLLINFO*>(lParam));
            return TRUE;
        case SBM_SETPOS: {
            // SBM_SETPOS answers with the old position, unlike SBM_SETSCROLLINFO, which answers
            // with the new one, so it is read before the change.
            const int previous = m_state.Pos();
            ChangeTo({sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0}, lParam != 0);
            return previous;
        }
        case SBM_GETPOS:
            return m_state.Pos();
        case SBM_SETRANGE:
            ChangeTo({sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0}, false);
            return TRUE;
        case SBM_GETRANGE:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_state.Min();
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_state.Max();
            return TRUE;
        case WM_LBUTTONDOWN:
            Click({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        default:
            return DefWindowProcA(m_hwnd, message, wParam, lParam);
        }
    }

private:
    bool Vertical() const { return StyleOf(m_hwnd) & SBS_VERT; }

    int ChangeTo(const SCROLLINFO& info, bool redraw)
    {
        const int pos = m_state.Set(info);
        if (redraw)
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return pos;
    }

    // Only notifies the parent and leaves the position alone; the bar moves when somebody sets a
    // new position. A click on the thumb sends SB_ENDSCROLL by itself.
    void Click(POINT at)
    {
        const bool vertical = Vertical();
        const WORD code = ScrollCodeAt(m_state, vertical ? ClientHeight(m_hwnd) : ClientWidth(m_hwnd),
                                       vertical ? ClientWidth(m_hwnd) : ClientHeight(m_hwnd), vertical ? at.y : at.x);
        const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
        const HWND parent = GetParent(m_hwnd);
        if (code != SB_ENDSCROLL)
            SendMessageA(parent, message, code, reinterpret_cast<LPARAM>(m_hwnd));
        SendMessageA(parent, message, SB_ENDSCROLL, reinterpret_cast<LPARAM>(m_hwnd));
    }

    HWND m_hwnd;
    ScrollState m_state;
};

} // namespace

bool ClickWindowScrollBar(HWND hwnd, POINT client)
{
    if (!(StyleOf(hwnd) & WS_VSCROLL))
        return false;
    const int width = ClientWidth(hwnd);
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    const int height = ClientHeight(hwnd);
    // The bar lies just right of the client area, so with a client width of 200 and a thickness of
    // 17 it covers x from 200 to 216.
    if (client.x < width || client.x >= width + thickness || client.y < 0 || client.y >= height)
        return false;
    // Works on a copy, so that the lock is free before any message is sent. A window procedure
    // commonly answers WM_VSCROLL with SetScrollInfo, which takes the same non-recursive mutex and
    // would deadlock. A window without an entry gets the default range of 0 to 0.
    ScrollState state;
    {
        FrameBars& bars = Bars();
        std::lock_guard<std::mutex> guard(bars.lock);
        auto it = bars.vertical.find(hwnd);
        if (it != bars.vertical.end())
            state = it->second;
    }
    const WORD code = ScrollCodeAt(state, height, thickness, client.y);
    if (code != SB_ENDSCROLL)
        SendMessageA(hwnd, WM_VSCROLL, code, 0);
    SendMessageA(hwnd, WM_VSCROLL, SB_ENDSCROLL, 0);
    return true;
}

LRESULT CALLBACK ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlProc<ScrollBar>(hwnd, message, wParam, lParam);
}

} // namespace vl::user::controls

using namespace vl::user::controls;

int SetScrollInfo(HWND hwnd, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!ValidBar(hwnd, bar) || !ValidInfo(info))
        return 0;
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageA(hwnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    FrameBars& bars = Bars();
    std::lock_guard<std::mutex> guard(bars.lock);
    // Indexing creates a default entry on first use; the listener in Bars() erases it when the
    // window is destroyed.
    return BarsOf(bars, bar)[hwnd].Set(*info);
}

BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info)
{
    if (!ValidBar(hwnd, bar) || !ValidInfo(info))
        return FALSE;
    if (bar == SB_CTL)
        return SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
    FrameBars& bars = Bars();
    std::lock_guard<std::mutex> guard(bars.lock);
    auto& map = BarsOf(bars, bar);
    // Looks the window up without adding an entry; a bar never set reads as all zeros.
    auto it = map.find(hwnd);
    (it == map.end() ? ScrollState() : it->second).Get(info);
    return TRUE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info))
        return 0;
    // GetScrollInfo has filled in the old position, and the same structure then carries the new
    // one, as fMask is SIF_POS for both calls.
    const int previous = info.nPos;
    info.nPos = pos;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return previous;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    const SCROLLINFO info{sizeof info, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    // Checked here because SetScrollInfo returns 0 both on failure and for a valid position of 0.
    if (!ValidBar(hwnd, bar))
        return FALSE;
    SetScrollInfo(hwnd, bar, &info, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos)
{
    SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &info))
        return FALSE;
    if (minPos)
        *minPos = info.nMin;
    if (maxPos)
        *maxPos = info.nMax;
    return TRUE;
}
