// The printing functions: printer DCs, the document and page calls and their escapes.
#include "DeviceContext.h"
#include "PrinterDevice.h"

#include <cstring>

using namespace vl::gdi;

namespace {

// The printer behind a DC, or nullptr (ERROR_INVALID_HANDLE for a bad handle,
// ERROR_INVALID_PARAMETER for a DC that is no printer's).
PrinterDevice* PrinterOf(HDC hdc, std::shared_ptr<DeviceContext>& keep)
{
    // The printer is returned as a bare pointer, so the caller's `keep` must hold the DC for as
    // long as the pointer is used.
    keep = ResolveDC(hdc);
    if (!keep)
        return nullptr;
    if (!keep->Printer())
        SetLastError(ERROR_INVALID_PARAMETER);
    return keep->Printer();
}

// Runs `f` on the DC's printer while a local reference keeps the DC alive. Without a printer the
// result is SP_ERROR, with the last error set by PrinterOf.
template <typename F>
int WithPrinter(HDC hdc, F f)
{
    std::shared_ptr<DeviceContext> keep;
    PrinterDevice* printer = PrinterOf(hdc, keep);
    return printer ? f(*printer) : SP_ERROR;
}

// Must list the same escapes that Escape handles, since programs ask here before they use one.
bool Supported(int escape)
{
    switch (escape) {
    case NEWFRAME:
    case ABORTDOC:
    case QUERYESCSUPPORT:
    case SETABORTPROC:
    case STARTDOC:
    case ENDDOC:
    case PASSTHROUGH: return true;
    default: return false;
    }
}

// `withPage` serves the STARTDOC escape, whose callers never call StartPage: NEWFRAME ends the
// current page first and would fail if none were open.
int StartDocument(HDC hdc, const std::string& name, bool withPage)
{
    return WithPrinter(hdc, [&](PrinterDevice& p) {
        const int job = p.StartDoc(name);
        if (job > 0 && withPage)
            p.StartPage();
        return job;
    });
}

} // namespace

HDC CreateDCA(LPCSTR, LPCSTR device, LPCSTR, const DEVMODEA* devMode)
{
    if (!device) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::optional<PrinterEntry> printer = FindPrinter(device);
    if (!printer) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    // The orientation counts only when dmFields marks it as set; otherwise the page is portrait.
    const bool landscape = devMode && (devMode->dmFields & DM_ORIENTATION) && devMode->dmOrientation == DMORIENT_LANDSCAPE;
    auto dc = std::make_shared<DeviceContext>(std::make_shared<PrinterDevice>(std::move(*printer), landscape));
    return static_cast<HDC>(ObjectTable::Insert(std::move(dc)));
}

int StartDocA(HDC hdc, const DOCINFOA* info)
{
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    return StartDocument(hdc, info->lpszDocName ? info->lpszDocName : "", false);
}

int StartPage(HDC hdc)
{
    return WithPrinter(hdc, [](PrinterDevice& p) { return p.StartPage(); });
}

int EndPage(HDC hdc)
{
    // The handle goes along because the abort procedure is called with it.
    return WithPrinter(hdc, [hdc](PrinterDevice& p) { return p.EndPage(hdc); });
}

int EndDoc(HDC hdc)
{
    return WithPrinter(hdc, [](PrinterDevice& p) { return p.EndDoc(); });
}

int AbortDoc(HDC hdc)
{
    return WithPrinter(hdc, [](PrinterDevice& p) { return p.Abort(); });
}

// Needs a printer DC but no started document, so it can come before StartDoc.
int SetAbortProc(HDC hdc, ABORTPROC proc)
{
    return WithPrinter(hdc, [proc](PrinterDevice& p) {
        p.SetAbortProc(proc);
        return 1;
    });
}

int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID)
{
    // Answered apart from the other escapes because failure here is 0, not SP_ERROR. The number
    // asked about is copied out with memcpy, as the input need not be aligned for an int.
    if (escape == QUERYESCSUPPORT) {
        std::shared_ptr<DeviceContext> keep;
        if (!PrinterOf(hdc, keep) || !input || inputSize < static_cast<int>(sizeof(int)))
            return 0;
        int asked = 0;
        std::memcpy(&asked, input, sizeof asked);
        return Supported(asked) ? 1 : 0;
    }
    switch (escape) {
    case STARTDOC:
        // A positive size limits the name, which then needs no terminator; with size 0 or less the
        // input must be null-terminated. A null input gives an empty name.
        return StartDocument(hdc, input ? std::string(input, inputSize > 0 ? strnlen(input, inputSize) : strlen(input)) : "",
                             true);
    case NEWFRAME:
        return WithPrinter(hdc, [hdc](PrinterDevice& p) {
            // The next page opens only if this one ended well. An SP_ERROR or SP_APPABORT from
            // EndPage is returned as it is, and no page is opened.
            const int ended = p.EndPage(hdc);
            return ended > 0 ? p.StartPage() : ended;
        });
    case ENDDOC: return EndDoc(hdc);
    case ABORTDOC: return AbortDoc(hdc);
    case SETABORTPROC: return SetAbortProc(hdc, reinterpret_cast<ABORTPROC>(reinterpret_cast<uintptr_t>(input)));
    case PASSTHROUGH:
        return WithPrinter(hdc, [&](PrinterDevice& p) {
            if (!input || inputSize < 2)
                return SP_ERROR;
            // The input starts with a 16-bit byte count, followed by the data. With an input size
            // of 10 a count of up to 8 is accepted; a larger one would read past the input.
            WORD count = 0;
            std::memcpy(&count, input, sizeof count);
            if (count > inputSize - 2)
                return SP_ERROR;
            return p.PassThrough(std::string_view(input + 2, count));
        });
    default:
        SetLastError(ERROR_NOT_SUPPORTED);
        return 0;
    }
}
