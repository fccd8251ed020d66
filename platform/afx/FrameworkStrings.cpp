/*
 * Builds message texts by loading a format string and copying it byte by byte with the markers
 * replaced. Both public formatters share one routine and differ only in the arguments they pass.
 */
#include "FrameworkStrings.h"

#include <string>

namespace {

// The file name the loader knows the framework's library by.
constexpr char kFrameworkFile[] = "libvlafx.so";

void Substitute(CString& rString, UINT nIDS, const char* const* args, int nArgs)
{
    CString format;
    format.LoadString(nIDS);
    std::string out;
    for (const char* p = format; *p; ++p) {
        // For %2, '2' - '1' gives index 1; with one argument that is out of range and the marker
        // is copied unchanged.
        const int n = p[0] == '%' ? p[1] - '1' : -1;
        if (n >= 0 && n < nArgs) {
            out += args[n] ? args[n] : "";
            ++p;
        } else {
            out += *p;
        }
    }
    rString = out.c_str();
}

} // namespace

HINSTANCE AfxGetFrameworkModule()
{
    return GetModuleHandleA(kFrameworkFile);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1)
{
    Substitute(rString, nIDS, &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2)
{
    const char* const args[] = {lpsz1, lpsz2};
    Substitute(rString, nIDS, args, 2);
}
