// VLCOMM32, the common library every program of the suite loads: the resource library and
// its strings and tables, error boxes, INI helpers, event domains, help, program paths,
// library loading and launching, and small string helpers.
//
// Results follow the suite's rule: a negative result is an error code whose text is string
// -code of vlres; a function that shows an error box returns the code it showed.
#pragma once

#include "kernel/types.h"
#include "user/types.h"

// Severities of the error boxes.
#define VLSEV_WARNING 1
#define VLSEV_ERROR 2
#define VLSEV_SEVERE 3

// Event domains: registration flags, trigger flags and handler result bits.
#define VLEVENT_KEEP 0x01        // registration and result: stay registered after the call
#define VLEVENT_DELETE_DOMAIN 0x04 // result: delete the domain and end the trigger
#define VLEVENT_DEFER 0x08       // registration and trigger: queue it for the replay
#define VLEVENT_FIRST 0x10       // registration: first in the event's list
#define VLEVENT_FIRST_STOP 0x20  // registration: first, and the chain stops after it
#define VLEVENT_STOP 0x40        // registration and result: the chain stops after this one
#define VLEVENT_QUEUE_FULL 0xFFFE
#define VLEVENT_NO_DOMAIN 0xFFFF
#define VLEVENT_QUEUE_SIZE 16

typedef int(CALLBACK* EVENTPROC)(int event, int value, int userValue);
struct tagEVENTDOMAIN;
struct tagEVENTENTRY;

extern "C" {

// Start-up and resources.
HINSTANCE WINAPI GetCommonInstance(void);
// vlres, or NULL while it is not loaded.
HINSTANCE WINAPI GetResourceInstance(void);
BOOL WINAPI LoadResourceDLL(BOOL showError);
void WINAPI UnloadResourceDLL(void);
// 1, or -6 after the error box. A NULL instance means vlres.
int WINAPI GetString(UINT id, LPSTR buffer, int size);
int WINAPI GetStringEx(HINSTANCE instance, UINT id, LPSTR buffer, int size);
// The locked type-300 table `id`, or NULL (the handle is then unchanged).
LPVOID WINAPI GetPtrToRes(HINSTANCE instance, HGLOBAL* handle, UINT id);
int WINAPI FreeRes(HGLOBAL handle);
int WINAPI LoadCBoxResourceEx(HINSTANCE instance, HWND control, UINT listId, int selIndex);
int WINAPI ComboListBoxAddStringEx(int isListBox, HINSTANCE instance, HWND control, UINT stringId, DWORD itemData);

// Error boxes. Each returns `code`.
int WINAPI DspErr(HWND owner, int code, int severity, DWORD extra, LPCSTR text);
int WINAPI DspErrEx(HINSTANCE messages, HWND owner, int code, int severity, DWORD extra, LPCSTR text);
int WINAPI TimedDspErr(HWND owner, int code, int severity, DWORD extra, LPCSTR text, UINT ms);
INT_PTR CALLBACK DlgDspErrTimed(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Configuration-manager results shown as the suite's codes; each returns the code shown.
int WINAPI db_Err(int result, LPCSTR text);
int WINAPI VLCnfErrFunc(int result, int cfgError, LPCSTR text);
// The box's answer, or -1 when the string cannot be loaded.
int WINAPI MsgDsp(HWND owner, UINT stringId, UINT boxStyle);

// INI files named by strings: the file by a string of vlres (0 = the common INI file), the
// section and key by strings of `names` (NULL = VLCOMM32 itself). -10 when a name cannot
// be loaded.
int WINAPI IniFileGetInt(HINSTANCE names, UINT sectionId, UINT keyId, int defaultValue, UINT fileId);
int WINAPI IniFileSetInt(HINSTANCE names, UINT sectionId, UINT keyId, int value, UINT fileId);
// Key id 0 reads the NUL-separated list of the section's keys.
int WINAPI IniFileGetString(HINSTANCE names, UINT sectionId, UINT keyId, LPCSTR defaultText, LPSTR out, int size,
                            UINT fileId);
// Key id 0 deletes the section.
int WINAPI IniFileSetString(HINSTANCE names, UINT sectionId, UINT keyId, LPCSTR text, UINT fileId);
int WINAPI IniFileSetStringKey(HINSTANCE names, UINT sectionId, LPCSTR keyName, UINT fileId);
// The common INI file with literal names; 0 when its name cannot be loaded.
int WINAPI GetCommonProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
int WINAPI WriteCommonProfileInt(LPCSTR section, LPCSTR key, int value);

// Event domains: a domain is passed by its handle, NULL for the default domain "DEFAULT".
HGLOBAL WINAPI EventDomainNew(LPCSTR name, int reserved, int reserved2);
tagEVENTDOMAIN* WINAPI EventDomainGetDefault(BOOL queryOnly);
int WINAPI EventDomainDelete(HGLOBAL domain, int reserved);
int WINAPI EventRegister(HGLOBAL domain, int event, int flags, EVENTPROC fn, int user);
int WINAPI EventUnregister(HGLOBAL domain, int event, EVENTPROC fn, int reserved);
int WINAPI EventHandlerIsRegistered(tagEVENTDOMAIN* domain, EVENTPROC fn, tagEVENTENTRY* entry);
int WINAPI EventNumIsRegistered(HGLOBAL domain, int event, int reserved);
int WINAPI EventsAnyRegistered(HGLOBAL domain, int reserved, int reserved2);
int WINAPI EventTrigger(HGLOBAL domain, int event, int value, int flags);
int WINAPI EventPostTrigger(HGLOBAL domain, int event, int value, int flags);
int WINAPI EventPostRegister(HGLOBAL domain, int event, int flags, EVENTPROC fn, int user);
UINT WINAPI EventTimerStart(DWORD reserved, tagEVENTDOMAIN* domain);

// Help.
int WINAPI HelpFileName(LPSTR buffer, int size);
BOOL WINAPI HelpContext(HWND window, DWORD context);
BOOL WINAPI HelpContextMenu(HWND control, UINT dialogId);
// The (control id, help topic) pairs of a dialog, ended by (0, 0); NULL when it has none.
const DWORD* WINAPI WhatsThisHelpIds(UINT dialogId);

// Dialog helpers.
BOOL WINAPI DlgCenter(HWND window, HWND reference, int dy);

// Program paths, libraries and launching.
int WINAPI VLProgPathGet(LPSTR buffer, int size);
HINSTANCE WINAPI VLLoadLibrary(UINT fileNameStringId);
// `out` (261) = personal directory \ base name . extension; NULL when it cannot be made.
LPSTR WINAPI SetPersonalFileName(LPSTR out, LPCSTR extension);
int WINAPI GetVLComputerName(LPSTR out, int reserved);
int WINAPI VLGetLongFileName(LPCSTR path, LPSTR out, int reserved);
int WINAPI VLGetShortFileName(LPCSTR path, LPSTR out, int reserved);
LPSTR WINAPI DLLGetEnv(LPCSTR name);
int WINAPI DebugOut(LPCSTR text);
int WINAPI AllBlank(LPCSTR text, int length);
int WINAPI AppendBackSlash(LPSTR path);
int WINAPI StrReplace(LPSTR text, int from, int to);
LPSTR WINAPI str_trim(LPSTR text, int length);
int WINAPI VLProgramExit(int kind, int reserved);

// The activity log: LogStat of VLLOG32, loaded for the call. Its result, or -127 when the
// library cannot be loaded and -128 when it has no LogStat (after their boxes).
int WINAPI LogStatDo(LPSTR logFile, UINT recordType, LPVOID record);

} // extern "C"
