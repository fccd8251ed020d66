/*
 * Turns resource ids into message boxes and formatted strings, and finds the window that should
 * own a box. The functions taking an id share LoadResString, and each converts its empty result
 * into a failure value of its own. Boxes that climb to an enabled owner get it through
 * OwnerHandle. A small table, apart from all this, replaces system metrics on older Windows
 * versions.
 */
#include "MessageHelpers.h"

#include "kernel/system.h"
#include "kernel/text.h"
#include "user/msgbox.h"
#include "vlcomm32.h"

#include <new>
#include <optional>
#include <string>

namespace {

constexpr int kFormatMax = 1024;  // the platform formatter's limit, terminator included

std::optional<std::string> LoadResString(UINT nID)
{
    char text[kFormatMax] = {};
    // A result of 0 means a missing string or an empty one, so both are treated as not loaded.
    // Text beyond 1023 characters is cut to leave room for the terminator.
    if (LoadStringA(GetResourceInstance(), nID, text, sizeof text) <= 0)
        return std::nullopt;
    return std::string(text);
}

LPCSTR AppName()
{
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->m_pszAppName ? pApp->m_pszAppName : AfxGetModuleState()->m_lpszCurrentAppName;
}

HWND OwnerHandle(CWnd* pWnd)
{
    // A null handle, when there is not even a main window, gives a box without an owner.
    CWnd* pOwner = GetTopEnabledOwner(pWnd);
    return pOwner ? pOwner->GetSafeHwnd() : nullptr;
}

// A row of the metric overrides: the value used unless the running Windows satisfies the
// row's version condition.
struct MetricOverride {
    int nIndex;
    int nValue;
    DWORD dwMajor, dwMinor, dwPlatform;
    UINT nFlags;
};

constexpr UINT kSameVersion = 0x01;
constexpr UINT kNewer = 0x02;
constexpr UINT kOlder = 0x04;
constexpr UINT kAlways = 0x10;
constexpr UINT kPlatformMustMatch = 0x80;

constexpr MetricOverride kMetricOverrides[] = {
    {SM_CXSMICON, 16, 4, 0, 0, kSameVersion | kNewer},
    {SM_CYSMICON, 16, 4, 0, 0, kSameVersion | kNewer},
};

// Major and minor numbers are compared as a pair. Against a row for 4.0, a system reporting 4 and
// 1 is newer and passes, 4 and 0 passes through kSameVersion, and major 3 fails. A failed version
// query counts as not satisfied, so the row's value is used.
bool VersionCondition(const MetricOverride& row)
{
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return false;
    // Tested before kAlways, so a row carrying both flags still depends on the platform.
    if ((row.nFlags & kPlatformMustMatch) && info.dwPlatformId != row.dwPlatform)
        return false;
    if (row.nFlags & kAlways)
        return true;
    const bool newer =
        info.dwMajorVersion > row.dwMajor || (info.dwMajorVersion == row.dwMajor && info.dwMinorVersion > row.dwMinor);
    const bool older =
        info.dwMajorVersion < row.dwMajor || (info.dwMajorVersion == row.dwMajor && info.dwMinorVersion < row.dwMinor);
    // kNewer wins if a row also has kOlder; equality is then tried separately.
    const bool result = (row.nFlags & kNewer) ? newer : ((row.nFlags & kOlder) && older);
    if (!result && (row.nFlags & kSameVersion))
        return info.dwMajorVersion == row.dwMajor && info.dwMinorVersion == row.dwMinor;
    return result;
}

} // namespace

int ResMessageBox(CWnd* pOwner, UINT nIDString, UINT nType)
{
    if (!pOwner)
        return AfxMessageBox(nIDString, nType, nIDString);
    try {
        const std::optional<std::string> text = LoadResString(nIDString);
        if (!text)
            return 0;
        // The caller's window is the owner exactly as given, without the climb that AppMessageBox
        // makes.
        return ::MessageBoxA(pOwner->GetSafeHwnd(), text->c_str(), AppName(), nType);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

CWnd* GetTopEnabledOwner(CWnd* pWnd)
{
    if (!pWnd)
        return AfxGetMainWnd();
    HWND hWnd = pWnd->GetSafeHwnd();
    // An object without a window is handed back unchanged, as there is no parent chain to follow.
    if (!hWnd)
        return pWnd;
    // Stops just below the first disabled parent, so the result may be a window in the middle of
    // the chain.
    for (HWND hParent = ::GetParent(hWnd); hParent && ::IsWindowEnabled(hParent); hParent = ::GetParent(hWnd))
        hWnd = hParent;
    // FromHandle may return a temporary object, so callers should use the result at once and not
    // store it.
    return CWnd::FromHandle(hWnd);
}

int DspErrOwner(CWnd* pWnd, int nCode, int nSeverity, DWORD dwExtra, LPCSTR lpszText)
{
    return DspErr(OwnerHandle(pWnd), nCode, nSeverity, dwExtra, lpszText);
}

int AppMessageBox(CWnd* pWnd, LPCSTR lpszText, UINT nType)
{
    return ::MessageBoxA(OwnerHandle(pWnd), lpszText, AppName(), nType);
}

int AppMessageBoxId(CWnd* pWnd, UINT nIDString, UINT nType)
{
    try {
        const std::optional<std::string> text = LoadResString(nIDString);
        return text ? AppMessageBox(pWnd, text->c_str(), nType) : IDABORT;
    } catch (const std::bad_alloc&) {
        return IDABORT;
    }
}

int FormatResString(CString& strOut, UINT nIDString, int nExtraLength, ...)
{
    std::optional<std::string> format;
    try {
        format = LoadResString(nIDString);
    } catch (const std::bad_alloc&) {
        strOut.Empty();
        return 0;
    }
    if (!format)
        return 0;
    va_list args;
    // va_start needs the last named parameter, so nExtraLength must stay directly before the
    // variable arguments.
    va_start(args, nExtraLength);
    const int nLength = FormatStringV(strOut, format->c_str(), nExtraLength, args);
    va_end(args);
    return nLength;
}

// A null template returns before strOut is touched. The platform formatter has no floating-point
// conversions, so templates cannot use %f.
int FormatStringV(CString& strOut, LPCSTR lpszTemplate, int, va_list args)
{
    if (!lpszTemplate)
        return 0;
    try {
        char buffer[kFormatMax] = {};
        const int nLength = wvsprintfA(buffer, lpszTemplate, args);
        if (nLength < 0) {
            strOut.Empty();
            return 0;
        }
        strOut = CString(buffer, nLength);
        return nLength;
    } catch (const std::bad_alloc&) {
        strOut.Empty();
        return 0;
    }
}

BOOL IsVersion4OrLater()
{
    // The major version is the lowest byte of GetVersion's result; 3 fails and 4 passes.
    return LOBYTE(LOWORD(GetVersion())) > 3;
}

int GetSystemMetricsCompat(int nIndex)
{
    for (const MetricOverride& row : kMetricOverrides) {
        if (row.nIndex == nIndex)
            return VersionCondition(row) ? GetSystemMetrics(nIndex) : row.nValue;
    }
    return GetSystemMetrics(nIndex);
}
