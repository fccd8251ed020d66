// The application: the one CWinApp object of a module, started by the framework's WinMain
// (vlafxmain) in a program or by the framework's DllMain (vlafxdll) in a library.
#pragma once

#include "ModuleState.h"
#include "WinThread.h"

#include "user/winhelp.h"

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Compiled into the module that defines the application, so it becomes that module's.
    AFX_MODULE_LOCAL explicit CWinApp(LPCSTR lpszAppName = NULL) { Construct(AfxGetModuleState(), lpszAppName); }
    ~CWinApp() override;

    // Fills the application's names from the module it belongs to; called at start-up.
    void SetModuleNames(HINSTANCE hInstance);

    // The application profile: under HKEY_CURRENT_USER\Software\<key>\<profile name>\<section>
    // once SetRegistryKey chose a key, else in the file <app>.INI in the Windows directory.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    // A NULL entry removes the section, a NULL value the entry.
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    BOOL Enable3dControls() { return TRUE; }
    BOOL Enable3dControlsStatic() { return TRUE; }
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // The command line's /Embedding and /Automation switches (- or /, any case).
    BOOL RunEmbedded();
    BOOL RunAutomated();

    // The framework's print-setup command: the print set-up dialog over the printer the
    // application last chose, which it keeps whichever way the dialog ends.
    afx_msg void OnFilePrintSetup();

    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    BOOL InitInstance() override;
    int ExitInstance() override;

    HINSTANCE m_hInstance = nullptr;
    HINSTANCE m_hPrevInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 1;
    // Allocated with malloc; code that replaces one frees the old value, as the framework does.
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    LPCSTR m_pszProfileName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    HGLOBAL m_hDevMode = nullptr;   // the printer chosen with OnFilePrintSetup, or NULL
    HGLOBAL m_hDevNames = nullptr;

private:
    void Construct(AFX_MODULE_STATE* pModuleState, LPCSTR lpszAppName);
    BOOL HasCommandLineSwitch(LPCSTR lpszSwitch) const;
    // Frees the old text of a name field and keeps a malloc'd copy of the new one.
    static void Replace(LPCSTR& pszField, LPCSTR pszValue);
    AFX_MODULE_STATE* m_pModuleState = nullptr;
};

// The program's start: AfxWinInit, InitInstance, Run (or ExitInstance when InitInstance fails).
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
// Makes the module's application the current one for hInstance; FALSE when there is none.
BOOL AFXAPI AfxWinInit(CWinApp* pApp, HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
