// The application profile: the registry under the application's key, or its INI file.
#include "WinApp.h"

#include "kernel/profile.h"
#include "kernel/registry.h"

#include <cstring>
#include <string>

namespace {

// A key that closes itself.
class ProfileKey {
public:
    // Closes the key on every return path of the callers; a failed open leaves the handle NULL and
    // nothing is closed.
    ~ProfileKey()
    {
        if (m_hKey)
            RegCloseKey(m_hKey);
    }
    // Meant for one open call per object: a second would overwrite the first handle without
    // closing it.
    HKEY* Out() { return &m_hKey; }
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey = nullptr;
};

// Gives Software\key\profile, below which each section is a subkey. Both names must be set, so
// callers use this only after checking the registry key.
std::string AppKeyPath(const CWinApp& app)
{
    return std::string("Software\\") + app.m_pszRegistryKey + "\\" + app.m_pszProfileName;
}

// The section's key; created when bCreate is set. FALSE when it does not exist.
BOOL OpenSectionKey(const CWinApp& app, LPCSTR lpszSection, bool bCreate, ProfileKey& key)
{
    // Reading uses the plain open, so asking for a value never creates an empty section; writing
    // creates the missing keys of the path.
    const std::string path = AppKeyPath(app) + "\\" + lpszSection;
    if (bCreate)
        return RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_SET_VALUE, nullptr,
                               key.Out(), nullptr) == ERROR_SUCCESS;
    return RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, key.Out()) == ERROR_SUCCESS;
}

} // namespace

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // Under a registry key the profile is named after the application, not its INI file.
    Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    strKey.LoadString(nIDRegistryKey);
    SetRegistryKey(strKey);
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    // Without a registry key the profile name is the INI file, and the platform's own profile
    // calls do the work.
    if (!m_pszRegistryKey)
        return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, m_pszProfileName);
    ProfileKey key;
    DWORD dwValue = 0;
    DWORD dwType = 0;
    DWORD dwSize = sizeof dwValue;
    // A missing section, a missing entry or a value that is not a DWORD all lead to the default.
    if (OpenSectionKey(*this, lpszSection, false, key) &&
        RegQueryValueExA(key.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwSize) ==
            ERROR_SUCCESS &&
        dwType == REG_DWORD)
        return dwValue;
    return static_cast<UINT>(nDefault);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    if (!lpszDefault)
        lpszDefault = "";
    CString strValue;
    if (!m_pszRegistryKey) {
        // The buffer grows until the value fits. A result cut short fills all nSize characters:
        // with 256, a longer value returns 256 and the next pass uses 512. A value of exactly 256
        // characters also takes that second pass.
        DWORD nSize = 256;
        for (;;) {
            const DWORD nRead = ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault,
                                                           strValue.GetBuffer(static_cast<int>(nSize)), nSize + 1,
                                                           m_pszProfileName);
            strValue.ReleaseBuffer(static_cast<int>(nRead));
            if (nRead < nSize)
                return strValue;
            nSize *= 2;
        }
    }
    ProfileKey key;
    DWORD dwType = 0;
    DWORD dwSize = 0;
    // Queried without a buffer first, to learn the type and the size in bytes.
    if (!OpenSectionKey(*this, lpszSection, false, key) ||
        RegQueryValueExA(key.Get(), lpszEntry, nullptr, &dwType, nullptr, &dwSize) != ERROR_SUCCESS ||
        dwType != REG_SZ)
        return lpszDefault;
    LPSTR pBuffer = strValue.GetBuffer(static_cast<int>(dwSize));
    if (RegQueryValueExA(key.Get(), lpszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(pBuffer), &dwSize) !=
        ERROR_SUCCESS) {
        strValue.ReleaseBuffer(0);
        return lpszDefault;
    }
    // A registry string may be stored without its terminator, so one is added after the bytes
    // read; GetBuffer reserves room for it. ReleaseBuffer then measures up to the first NUL: "abc"
    // stored with its terminator has size 4 and ends with length 3.
    pBuffer[dwSize] = '\0';
    strValue.ReleaseBuffer();
    return strValue;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    if (!m_pszRegistryKey)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, std::to_string(nValue).c_str(), m_pszProfileName);
    ProfileKey key;
    // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF, and GetProfileInt returns
    // those same bits.
    const DWORD dwValue = static_cast<DWORD>(nValue);
    return OpenSectionKey(*this, lpszSection, true, key) &&
           RegSetValueExA(key.Get(), lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                          sizeof dwValue) == ERROR_SUCCESS;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    if (!m_pszRegistryKey)
        return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
    // A NULL entry removes the whole section, as the INI call does. The application's key is
    // opened, not created, so a missing one gives FALSE; RegDeleteKeyA also fails on a section
    // that has subkeys.
    if (!lpszEntry) {
        ProfileKey appKey;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, AppKeyPath(*this).c_str(), 0, KEY_READ | KEY_SET_VALUE, appKey.Out()) !=
            ERROR_SUCCESS)
            return FALSE;
        return RegDeleteKeyA(appKey.Get(), lpszSection) == ERROR_SUCCESS;
    }
    ProfileKey key;
    if (!OpenSectionKey(*this, lpszSection, true, key))
        return FALSE;
    // A NULL value deletes the entry; deleting one that does not exist gives FALSE.
    if (!lpszValue)
        return RegDeleteValueA(key.Get(), lpszEntry) == ERROR_SUCCESS;
    // The stored size counts the terminator, so "abc" is written as 4 bytes.
    return RegSetValueExA(key.Get(), lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue),
                          static_cast<DWORD>(std::strlen(lpszValue) + 1)) == ERROR_SUCCESS;
}
