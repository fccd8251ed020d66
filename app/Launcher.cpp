/*
 * Starts the program for an item and remembers it. LaunchItemProgram looks the program up in the
 * service table: on Windows NT a match goes through RunServiceProgram, which stops the service,
 * stores the arguments as an option and starts it again, while everything else goes through
 * RunProcess. Only a successful start is added to the recent programs and may close the main
 * window.
 */
#include "Launcher.h"

#include "MessageHelpers.h"

#include "k32util7.h"
#include "vlcfgmgr.h"
#include "vlmain.h"

#include "kernel/CommandLine.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

const ServiceProgram kServicePrograms[] = {
    {IDS_HOST_PROGRAM, 10, 0, TRUE},
};

// With kLongestWait this bounds the sleeping in one wait at 20 times 3000 ms, one minute.
constexpr int kServicePolls = 20;
// A service's own wait hint is honoured up to this; a larger one would hang the program.
constexpr DWORD kLongestWait = 3000;
constexpr DWORD kDefaultWait = 1000;

DWORD WaitOf(DWORD dwHint)
{
    // Hints of 0 and 0xFFFFFFFF count as absent and give 1000 ms; 500 stays 500 and 10000 becomes
    // 3000.
    return dwHint > 0 && dwHint != 0xFFFFFFFFu ? std::min(dwHint, kLongestWait) : kDefaultWait;
}

// Waits, at most kServicePolls times, for the service to reach dwState; FALSE when a
// status query fails. A service that is still on its way is no failure.
BOOL PollForState(SC_HANDLE hService, SERVICE_STATUS& status, DWORD dwState)
{
    // The first sleep uses the state and hint already in status, so the caller must fill it
    // beforehand. TRUE may also mean that the polls ran out, so callers compare dwCurrentState
    // again.
    for (int nPoll = 0; nPoll < kServicePolls && status.dwCurrentState != dwState; ++nPoll) {
        ::Sleep(WaitOf(status.dwWaitHint));
        if (!::QueryServiceStatus(hService, &status))
            return FALSE;
    }
    return TRUE;
}

// One text argument formatted into string nId; FALSE when the string is missing.
BOOL FormatString1(CString& strOut, UINT nId, LPCSTR lpszArg)
{
    return FormatResString(strOut, nId, ::lstrlenA(lpszArg), lpszArg) > 0;
}

// The service manager and one service, opened with the rights a step needs.
class ServiceHandles {
public:
    // If either open fails, Service() is null; callers test that instead of an error code.
    ServiceHandles(LPCSTR lpszMachine, LPCSTR lpszService, DWORD dwAccess)
    {
        m_hManager = ::OpenSCManagerA(lpszMachine, nullptr, SC_MANAGER_CONNECT);
        if (m_hManager)
            m_hService = ::OpenServiceA(m_hManager, lpszService, dwAccess);
    }
    ~ServiceHandles()
    {
        if (m_hService)
            ::CloseServiceHandle(m_hService);
        if (m_hManager)
            ::CloseServiceHandle(m_hManager);
    }
    // A copy would close the same handles a second time.
    ServiceHandles(const ServiceHandles&) = delete;
    ServiceHandles& operator=(const ServiceHandles&) = delete;
    SC_HANDLE Service() const { return m_hService; }

private:
    SC_HANDLE m_hManager = nullptr;
    SC_HANDLE m_hService = nullptr;
};

CString RecentKey(LPCSTR lpszFormat, int nEntry)
{
    CString strKey;
    strKey.Format(lpszFormat, nEntry);
    return strKey;
}

} // namespace

BOOL FormatItemArguments(CString& strOut, LPCSTR lpszItemName)
{
    if (!lpszItemName)
        return FALSE;
    return FormatString1(strOut, IDS_ITEM_ARGUMENTS, lpszItemName);
}

const ServiceProgram* FindServiceProgram(LPCSTR lpszProgram)
{
    if (!lpszProgram || !*lpszProgram)
        return nullptr;
    for (const ServiceProgram& row : kServicePrograms) {
        CString strName;
        // The whole text is compared without regard to case, against a name taken from the
        // resources. The returned row lies in the static table and must not be freed.
        if (strName.LoadString(row.nProgramNameId) && ::lstrcmpiA(strName, lpszProgram) == 0)
            return &row;
    }
    return nullptr;
}

int ServiceMessageBox(SC_HANDLE hService, UINT nNamedId, UINT nPlainId, UINT nType)
{
    if (hService) {
        // The first call, without a buffer, only reports the size needed. The configuration's
        // strings lie in the same buffer behind the structure, so the buffer must outlive the
        // formatting of lpDisplayName.
        DWORD dwNeeded = 0;
        ::QueryServiceConfigA(hService, nullptr, 0, &dwNeeded);
        std::vector<BYTE> buffer(std::max<DWORD>(dwNeeded, sizeof(QUERY_SERVICE_CONFIGA)));
        auto* pConfig = reinterpret_cast<LPQUERY_SERVICE_CONFIGA>(buffer.data());
        CString strText;
        if (::QueryServiceConfigA(hService, pConfig, static_cast<DWORD>(buffer.size()), &dwNeeded) &&
            pConfig->lpDisplayName && *pConfig->lpDisplayName &&
            FormatString1(strText, nNamedId, pConfig->lpDisplayName))
            return AfxMessageBox(strText, nType, nNamedId);
    }
    // Reached without a service handle, or when the display name or the named string cannot be
    // had. A box that could not be shown answers 0, which becomes IDABORT here.
    const int nAnswer = AfxMessageBox(nPlainId, nType, nPlainId);
    return nAnswer ? nAnswer : IDABORT;
}

BOOL StopHostService(LPCSTR lpszMachine, LPCSTR lpszService, BOOL bAsk)
{
    if (!lpszService)
        return FALSE;
    // The rights cover the whole sequence: status for polling, configuration for the display name
    // in the boxes, and stop.
    ServiceHandles handles(lpszMachine, lpszService, SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG | SERVICE_STOP);
    SC_HANDLE hService = handles.Service();
    SERVICE_STATUS status{};
    BOOL bFailed = !hService || !::QueryServiceStatus(hService, &status);
    // A service already stopped succeeds without a question.
    if (!bFailed && status.dwCurrentState == SERVICE_STOPPED)
        return TRUE;
    // A No returns at once, without the failure box, since the user chose it.
    if (!bFailed && bAsk && ServiceMessageBox(hService, IDS_SERVICE_ASK_STOP_NAMED, IDS_SERVICE_ASK_STOP, MB_YESNO) == IDNO)
        return FALSE;
    // ControlService also fills status, which gives the polling its first state and wait hint.
    if (!bFailed)
        bFailed = !::ControlService(hService, SERVICE_CONTROL_STOP, &status);
    if (!bFailed)
        bFailed = !PollForState(hService, status, SERVICE_STOPPED);
    if (!bFailed && status.dwCurrentState == SERVICE_STOPPED)
        return TRUE;
    // bAsk governs the failure box as well as the question, so a caller passing FALSE gets a
    // silent stop.
    if (bAsk)
        ServiceMessageBox(hService, IDS_SERVICE_STOP_FAILED_NAMED, IDS_SERVICE_STOP_FAILED, MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL StartHostService(LPCSTR lpszMachine, LPCSTR lpszService, const ServiceProgram* pRow, BOOL bReport)
{
    if (!lpszService || !pRow)
        return FALSE;
    ServiceHandles handles(lpszMachine, lpszService, SERVICE_QUERY_STATUS | SERVICE_QUERY_CONFIG | SERVICE_START);
    SC_HANDLE hService = handles.Service();
    SERVICE_STATUS status{};
    // StartServiceA returns no status, so one is made up: pending with a 1000 ms hint, which makes
    // the polling sleep once before its first query.
    status.dwCurrentState = SERVICE_START_PENDING;
    status.dwWaitHint = kDefaultWait;
    BOOL bFailed = !hService || !::StartServiceA(hService, 0, nullptr);
    if (!bFailed)
        bFailed = !PollForState(hService, status, SERVICE_RUNNING);
    if (!bFailed && status.dwCurrentState == SERVICE_RUNNING)
        return TRUE;
    if (bReport)
        ServiceMessageBox(hService, IDS_SERVICE_START_FAILED_NAMED, IDS_SERVICE_START_FAILED, MB_ICONEXCLAMATION);
    return FALSE;
}

int RecentProgramCount()
{
    const int n = static_cast<int>(AfxGetApp()->GetProfileInt(kRecentSection, "NumFiles", kMaxRecentPrograms));
    // A missing value reads as 4; a stored 9 becomes 4 and a stored -1 becomes 0.
    return std::clamp(n, 0, kMaxRecentPrograms);
}

CString RecentProgramValue(LPCSTR lpszKeyFormat, int nEntry)
{
    return AfxGetApp()->GetProfileString(kRecentSection, RecentKey(lpszKeyFormat, nEntry), "");
}

BOOL AddRecentItem(LPCSTR lpszProgram, LPCSTR lpszArguments, LPCSTR lpszMenuName)
{
    if (!lpszMenuName)
        return FALSE;
    static constexpr std::array<LPCSTR, 3> kKeys{"AppName%d", "CommandLine%d", "MenuName%d"};
    const int n = RecentProgramCount();
    std::vector<std::array<CString, 3>> entries;
    // The new entry takes the front and all old ones are read before any is written, since each is
    // about to move down one place. With n = 4 the list holds 5 entries, and the last is dropped
    // by the loop that writes 0 to 3. Equal entries are not merged, and with n = 0 nothing is
    // written.
    entries.push_back({lpszProgram, lpszArguments ? lpszArguments : "", lpszMenuName});
    for (int i = 0; i < n; ++i) {
        std::array<CString, 3> entry;
        for (size_t k = 0; k < kKeys.size(); ++k)
            entry[k] = RecentProgramValue(kKeys[k], i);
        entries.push_back(entry);
    }
    for (int i = 0; i < n; ++i)
        for (size_t k = 0; k < kKeys.size(); ++k)
            AfxGetApp()->WriteProfileString(kRecentSection, RecentKey(kKeys[k], i), entries[static_cast<size_t>(i)][k]);
    return TRUE;
}

namespace {

BOOL RunServiceProgram(LPCSTR lpszProgram, LPCSTR lpszArguments, const ServiceProgram& row)
{
    CWaitCursor wait;
    // NameStripExtension works on the text in place, so it gets a writable copy with the closing
    // zero; the result serves as the service name.
    std::vector<char> name(lpszProgram, lpszProgram + ::lstrlenA(lpszProgram) + 1);
    ::NameStripExtension(name.data());
    // The order matters: a refused or failed stop leaves the stored arguments untouched, and the
    // new ones are in place before the service starts again.
    if (!StopHostService(nullptr, name.data(), TRUE))
        return FALSE;
    if (row.bStoreArguments)
        ::VLRegSetOptionString(row.nOptionGroup, row.nOptionId, lpszArguments ? lpszArguments : "");
    return StartHostService(nullptr, name.data(), &row, TRUE);
}

BOOL RunProcess(const CString& strProgram, LPCSTR lpszArguments)
{
    // The program is one quoted argument; the arguments are already a formatted text.
    CString strCommand = vl::kernel::JoinCommandLine(std::vector<std::string>{std::string(strProgram)}).c_str();
    if (lpszArguments && *lpszArguments) {
        strCommand += ' ';
        strCommand += lpszArguments;
    }
    // CreateProcessA takes a non-const command line, hence the copy. Its first argument is null,
    // so the program is found from the first, quoted part of this text.
    std::vector<char> commandLine(static_cast<LPCSTR>(strCommand),
                                  static_cast<LPCSTR>(strCommand) + strCommand.GetLength() + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Both handles returned here belong to the caller; closing them does not end the program, and
    // nobody waits for it.
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE, nullptr,
                         nullptr, &startup, &process)) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return TRUE;
    }
    CString strText;
    if (FormatString1(strText, IDS_PROGRAM_START_FAILED_NAMED, strProgram))
        AfxMessageBox(strText, MB_ICONEXCLAMATION, IDS_PROGRAM_START_FAILED_NAMED);
    else
        AfxMessageBox(IDS_PROGRAM_START_FAILED, MB_ICONEXCLAMATION, IDS_PROGRAM_START_FAILED);
    return FALSE;
}

} // namespace

BOOL LaunchItemProgram(LPCSTR lpszProgram, LPCSTR lpszArguments, LPCSTR lpszMenuName, BOOL bInProgramDir,
                       BOOL bCloseMainWindow)
{
    if (!lpszProgram || !*lpszProgram)
        return FALSE;
    const ServiceProgram* pRow = FindServiceProgram(lpszProgram);
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
    // Elsewhere than on Windows NT a program from the service table is started as an ordinary
    // process.
    const BOOL bNT = ::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT;

    CString strProgram = lpszProgram;
    BOOL bStarted = FALSE;
    if (pRow && bNT) {
        bStarted = RunServiceProgram(lpszProgram, lpszArguments, *pRow);
    } else {
        if (bInProgramDir) {
            char szModule[MAX_PATH + 1] = {};
            const DWORD n = ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
            // A result of MAX_PATH means the path was cut off, and a directory taken from it could
            // be wrong.
            if (n == 0 || n >= MAX_PATH)
                return FALSE;
            const std::string strPath = szModule;
            // The backslash is kept: in C:\Suite\a.exe it is found at 8, so the first 9 characters
            // precede the program name.
            strProgram = (strPath.substr(0, strPath.find_last_of('\\') + 1) + lpszProgram).c_str();
        }
        bStarted = RunProcess(strProgram, lpszArguments);
    }
    if (bStarted) {
        // Records strProgram, which includes the directory when one was added above. A null menu
        // name keeps the start out of the list without making it fail.
        AddRecentItem(strProgram, lpszArguments, lpszMenuName);
        // Posting leaves the close to the message loop, so the caller can finish while its window
        // still exists.
        if (bCloseMainWindow && AfxGetApp()->m_pMainWnd)
            AfxGetApp()->m_pMainWnd->PostMessage(WM_CLOSE);
    }
    return bStarted;
}
