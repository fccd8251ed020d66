// Running an item: starting the suite program that uses it with the item in its command
// line, or, on Windows NT, handing the item to the host service and restarting it. Started
// programs with a menu name join the recent programs of the application profile.
#pragma once

#include "afx/afxwin.h"

// A program that runs as a service: its arguments are stored as option (group, id).
struct ServiceProgram {
    UINT nProgramNameId;
    int nOptionGroup;
    int nOptionId;
    BOOL bStoreArguments;
};

// Profile section and key formats of the recent programs.
inline constexpr char kRecentSection[] = "RecentFiles";
inline constexpr int kMaxRecentPrograms = 4;

BOOL LaunchItemProgram(LPCSTR lpszProgram, LPCSTR lpszArguments, LPCSTR lpszMenuName, BOOL bInProgramDir,
                       BOOL bCloseMainWindow);
BOOL FormatItemArguments(CString& strOut, LPCSTR lpszItemName);
const ServiceProgram* FindServiceProgram(LPCSTR lpszProgram);
BOOL StopHostService(LPCSTR lpszMachine, LPCSTR lpszService, BOOL bAsk);
BOOL StartHostService(LPCSTR lpszMachine, LPCSTR lpszService, const ServiceProgram* pRow, BOOL bReport);
int ServiceMessageBox(SC_HANDLE hService, UINT nNamedId, UINT nPlainId, UINT nType);
BOOL AddRecentItem(LPCSTR lpszProgram, LPCSTR lpszArguments, LPCSTR lpszMenuName);
// "NumFiles", kept to 0..kMaxRecentPrograms whatever a hand-edited profile holds.
int RecentProgramCount();
CString RecentProgramValue(LPCSTR lpszKeyFormat, int nEntry);
