// Text output and measurement in the DC's font.
#include "TextOut.h"

#include "PrinterDevice.h"

#include "kernel/text.h"

#include <cstring>

namespace vl::gdi {

const Font& SelectedFont(const DeviceContext& dc)
{
    return *dc.State().font.As<Font>();
}

// Draws one run and returns its width. It measures first, because alignment, the current position
// and the background cell all depend on the width; the background goes down before the glyphs.
int PutText(DeviceContext& dc, const TextRenderer& renderer, const TextRun& run)
{
    DcState& s = dc.State();
    Canvas canvas(dc);
    int width = 0;
    // Given advances replace the measured width: 5, 6 and 7 for three characters make 18. The
    // array needs an entry for every character of the text.
    if (run.dx)
        for (size_t i = 0; i < run.text.size(); ++i)
            width += run.dx[i];
    else
        width = renderer.Width(run.text, run.tabs);
    const int height = renderer.Height();

    POINT ref{run.x, run.y};
    // With TA_UPDATECP the run's own x and y are ignored and the text starts from the current
    // position.
    if (s.textAlign & TA_UPDATECP)
        ref = s.position;
    int left = ref.x;
    // TA_CENTER contains the TA_RIGHT bit, so it has to be compared whole and tested first;
    // otherwise centred text would be taken as right-aligned. TA_BASELINE and TA_BOTTOM below are
    // related in the same way.
    if ((s.textAlign & TA_CENTER) == TA_CENTER)
        left -= width / 2;
    else if (s.textAlign & TA_RIGHT)
        left -= width;
    int top = ref.y;
    if ((s.textAlign & TA_BASELINE) == TA_BASELINE)
        top -= renderer.Metrics().ascent;
    else if (s.textAlign & TA_BOTTOM)
        top -= height;
    if (s.textAlign & TA_UPDATECP)
        s.position.x = (s.textAlign & TA_RIGHT) ? ref.x - width : ref.x + width;
    // The printer gets the reference point before alignment, and gets it ahead of any clipping, so
    // text that is clipped away is recorded too.
    if (PrinterDevice* printer = dc.Printer())
        printer->RecordText(ref.x, ref.y, run.text);

    const Pixel background = ToPixel(s.background);
    if (run.rect && (run.options & ETO_OPAQUE))
        canvas.FillSolid(canvas.ToSurface(*run.rect), background, R2_COPYPEN);
    // Must come before the cell's background and the glyphs are drawn, or both could spill out of
    // the rectangle.
    if (run.rect && (run.options & ETO_CLIPPED))
        canvas.RestrictTo(canvas.ToSurface(*run.rect));
    const RECT cell = canvas.ToSurface({left, top, left + width, top + height});
    if (s.bkMode == OPAQUE)
        canvas.FillSolid(cell, background, R2_COPYPEN);

    const Pixel color = ToPixel(s.text);
    // Glyphs are placed by their baseline: a cell top of 20 and an ascent of 13 give 33.
    const int baseline = cell.top + renderer.Metrics().ascent;
    renderer.Draw(canvas, cell.left, baseline, run.text, color, run.dx, run.tabs, cell.left);
    // An index that is negative or past the end means no underline.
    if (run.underlineIndex >= 0 && static_cast<size_t>(run.underlineIndex) < run.text.size()) {
        const int x0 = renderer.Offset(run.text, static_cast<size_t>(run.underlineIndex), run.tabs);
        const int x1 = renderer.Offset(run.text, static_cast<size_t>(run.underlineIndex) + 1, run.tabs);
        renderer.Underline(canvas, cell.left + x0, cell.left + x1, baseline, color);
    }
    return width;
}

} // namespace vl::gdi

using namespace vl::gdi;

namespace {

// Text with a count of -1 runs to its terminator.
bool TextArgument(LPCSTR text, int count, std::string_view& out)
{
    // A null text is accepted only with a count of 0, and then becomes an empty view. The view
    // refers to the caller's buffer and copies nothing.
    if (!text && count != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    out = count < 0 ? std::string_view(text) : std::string_view(text ? text : "", static_cast<size_t>(count));
    return true;
}

// Runs `f(dc, renderer)` for a valid DC whose font is available.
template <typename R, typename F>
R WithText(HDC hdc, R failure, F f)
{
    // `failure` also fixes the result type R, which is why callers write LONG{0} or DWORD{0}. The
    // renderer lives only until `f` returns, so `f` must not keep a reference to it.
    auto dc = ResolveDC(hdc);
    if (!dc)
        return failure;
    TextRenderer renderer(SelectedFont(*dc));
    if (!renderer.Ok())
        return failure;
    return f(*dc, renderer);
}

TabStops TabsFor(const TextRenderer& renderer, int count, const INT* stops, int origin)
{
    // Without stops, tabs stand every eight average characters.
    TEXTMETRICA tm;
    renderer.FillTextMetrics(tm);
    // With an average width of 6, the default stops are 48 apart. A positive count with a null
    // array is treated as no stops at all.
    return TabStops{count > 0 ? stops : nullptr, count > 0 && stops ? count : 0, origin, 8 * tm.tmAveCharWidth};
}

} // namespace

BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT* dx)
{
    std::string_view t;
    // A count of 0xFFFFFFFF becomes -1 here, so the text runs to its terminator.
    if (!TextArgument(text, static_cast<int>(count), t))
        return FALSE;
    return WithText(hdc, FALSE, [&](DeviceContext& dc, const TextRenderer& renderer) {
        TextRun run;
        run.x = x;
        run.y = y;
        run.text = t;
        run.options = options;
        run.rect = rect;
        run.dx = dx;
        PutText(dc, renderer, run);
        return TRUE;
    });
}

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count)
{
    // Checked here because ExtTextOutA would take a negative count, passed on as UINT, as text up
    // to its terminator.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

LONG TabbedTextOutA(HDC hdc, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops, int tabOrigin)
{
    std::string_view t;
    if (!TextArgument(text, count, t))
        return 0;
    return WithText(hdc, LONG{0}, [&](DeviceContext& dc, const TextRenderer& renderer) {
        // Tab stops are counted from tabOrigin, so the renderer is told how far from it the text
        // starts: x 100 and origin 20 give 80.
        const TabStops tabs = TabsFor(renderer, tabCount, tabStops, x - tabOrigin);
        TextRun run;
        run.x = x;
        run.y = y;
        run.text = t;
        run.tabs = &tabs;
        const int width = PutText(dc, renderer, run);
        // The width goes in the low word and the height in the high one, each cut to 16 bits: 50
        // by 16 gives 16 * 65536 + 50 = 1048626.
        return static_cast<LONG>(MAKELONG(width, renderer.Height()));
    });
}

DWORD GetTabbedTextExtentA(HDC hdc, LPCSTR text, int count, int tabCount, const INT* tabStops)
{
    std::string_view t;
    if (!TextArgument(text, count, t))
        return 0;
    return WithText(hdc, DWORD{0}, [&](DeviceContext&, const TextRenderer& renderer) {
        // No position is given, so the stops are measured from the start of the text.
        const TabStops tabs = TabsFor(renderer, tabCount, tabStops, 0);
        return static_cast<DWORD>(MAKELONG(renderer.Width(t, &tabs), renderer.Height()));
    });
}

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    std::string_view t;
    // TextArgument stands last as it also fills `t`. The caller's `size` is written only on
    // success.
    if (!size || count < 0 || !TextArgument(text, count, t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithText(hdc, FALSE, [&](DeviceContext&, const TextRenderer& renderer) {
        *size = SIZE{renderer.Width(t), renderer.Height()};
        return TRUE;
    });
}

BOOL GetTextExtentPointA(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    return GetTextExtentPoint32A(hdc, text, count, size);
}

BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA metrics)
{
    if (!metrics) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WithText(hdc, FALSE, [&](DeviceContext&, const TextRenderer& renderer) {
        renderer.FillTextMetrics(*metrics);
        return TRUE;
    });
}

int GetTextFaceA(HDC hdc, int size, LPSTR face)
{
    auto dc = ResolveDC(hdc);
    if (!dc)
        return 0;
    const char* name = SelectedFont(*dc).Log().lfFaceName;
    // A font created without a face name reports this one instead of an empty string.
    if (!*name)
        name = "MS Sans Serif";
    const int length = lstrlenA(name);
    // A null buffer asks for the size needed, terminator included: 14 for the 13 characters of "MS
    // Sans Serif".
    if (!face)
        return length + 1;
    if (size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A short buffer gets a cut but terminated name, and the result counts what was copied: size 5
    // gives "MS S" and returns 4.
    lstrcpynA(face, name, size);
    return lstrlenA(face);
}
