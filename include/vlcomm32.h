// VLCOMM32, the common library every program of the suite loads: the resource library and
// its strings and tables, error boxes, INI helpers, event domains, help, program paths,
// library loading and launching, and small string helpers.
//
// Results follow the suite's rule: a negative result is an error code whose text is string
// -code of vlres; a function that shows an error box returns the code it showed.
#pragma once

#include "kernel/types.h"
#include "user/types.h"
#include "telprep.h"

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

// The custom modem's data block: 15 strings of 260 characters; 0 is its name, 1 to 14
// its command pieces.
#define VLCUSTOM_MODEM_STRINGS 15
#define VLCUSTOM_MODEM_STRING_SIZE 260
#define VLCUSTOM_MODEM_DATA_SIZE (VLCUSTOM_MODEM_STRINGS * VLCUSTOM_MODEM_STRING_SIZE)
// The record number of the custom modem's record.
#define VLCUSTOM_MODEM_NUMBER 0x7FFF
// The longest field SrchTabbedStr copies; its output holds one more for the NUL.
#define VLTABBED_FIELD_LENGTH 16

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

// Modem data and device lists. A device is reported as (name, device id, extra,
// device type, user): the telephony lines first, then the devices of table 310 that the
// platform offers, with extra 0. 1, 0 for a NULL callback, or -117.
int WINAPI EnumAllDevices(DEVICEENUMPROC callback, LPVOID user);
// 0 for the device types Windows NT does not offer (2, 4 and 5 there), else 1.
int WINAPI DeviceTypeAllowed(int deviceType);
// The custom modem's data block, locked; NULL when it cannot be had.
HGLOBAL WINAPI GetCustomModemData(void);
// The unlocked block of a modem record, or NULL after the error was shown: the record of
// the modem database named `modemName`, or with `custom` the custom modem's record built
// from its data. `size` receives the block's length; it may be NULL only without `custom`.
HGLOBAL WINAPI ModemData_Load(LPSTR modemName, int* size, int ignored, BOOL custom);
// A combo box or list box filled with the offered terminal emulations, `current` selected
// (item 0 when it is not listed). 0, or a negative result of the terminal file.
int WINAPI EmulListFill(HWND control, LPSTR current);
// A combo box or list box filled with the file-transfer protocols, `selIndex` selected.
int WINAPI XferListFill(HWND control, int selIndex);
// The string naming protocol `protocol`, or 0 for no protocol of that number.
int WINAPI LookupXferProtocolNameId(int protocol);
// Field `column` of a tab-separated `line`, at most VLTABBED_FIELD_LENGTH characters, into
// `out`; the tab that ends the field becomes a NUL. A missing field is empty. 1.
int WINAPI SrchTabbedStr(LPSTR out, LPSTR line, int column);

} // extern "C"
