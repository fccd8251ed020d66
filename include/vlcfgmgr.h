// VLCFGMGR, the configuration manager: options addressed by (group, id) in the configuration
// file or in the registry, the modem database, the terminal-emulation file and the user's
// personal directory.
//
// Option reads return a positive value when the option was found and copied, 0 when it is
// absent or unreadable; the out value is then left as the caller preset it. String
// capacities count the NUL: a longer string is cut to capacity - 1 characters, terminated,
// and still reported as found. Reads work without VLConfigFilesInit.
//
// Database calls return 0 (or a length) on success and one of the negative VLCFG_E_ codes.
#pragma once

#include "kernel/types.h"

// Results of the database calls.
#define VLCFG_E_INVALID (-1)      // a bad argument: null buffer, unknown key or mode
#define VLCFG_E_DAMAGED (-2)      // the data file cannot be read or is not in its format
#define VLCFG_E_NOT_OPEN (-3)     // no data file is open
#define VLCFG_E_NOT_FOUND (-4)    // no record has that name or number
#define VLCFG_E_END (-9)          // no record after the last one returned
#define VLCFG_E_NO_FILE (-12)     // the data file does not exist
#define VLCFG_E_SHORT_BUFFER (-22) // the record is longer than the caller's buffer

// ModemOpenFile modes.
#define VLCFG_MODEM_LIST 0
#define VLCFG_MODEM_LOOKUP 8

// Record keys: by the name at +0, or by the record number in the WORD at +34.
#define VLCFG_KEY_NAME 1
#define VLCFG_KEY_NUMBER 2

// Modem record: a head of VLCFG_MODEM_HEAD bytes, then the command strings, each
// NUL-terminated, in slot order (see VLMODEM.DAT).
#define VLCFG_MODEM_HEAD 106
#define VLCFG_MODEM_NAME 0       // char[34], NUL-terminated
#define VLCFG_MODEM_NUMBER 34    // WORD record number
#define VLCFG_MODEM_SPEED 36     // BYTE speed code
#define VLCFG_MODEM_FORMAT 37    // BYTE command format, 1
#define VLCFG_MODEM_LINK 38      // WORD number of the continuation record, 0 = none
#define VLCFG_MODEM_FLAGS 40     // WORD flags
#define VLCFG_MODEM_NAME_SIZE 34

// Terminal-emulation record: VLCFG_TERMINAL_RECORD bytes.
#define VLCFG_TERMINAL_RECORD 106
#define VLCFG_TERMINAL_NAME 0    // char[17], NUL-terminated
#define VLCFG_TERMINAL_OFFERED 17 // BYTE, non-zero: listed for the user
#define VLCFG_TERMINAL_NUMBER 18 // WORD emulation number
#define VLCFG_TERMINAL_COLUMNS 20 // WORD
#define VLCFG_TERMINAL_ROWS 22   // WORD
#define VLCFG_TERMINAL_TYPE 24   // char[32], the terminal type a host knows it by
#define VLCFG_TERMINAL_NAME_SIZE 17
#define VLCFG_TERMINAL_TYPE_SIZE 32

// Called once for every entry of a multi-string, whatever it returns. The entry is the
// callback's to change (it is a copy).
typedef int(CALLBACK* VLMULTISTRINGPROC)(LPSTR entry, LPVOID context);

extern "C" {

// Both arguments name the resource library's directory. 0 = ready. Calls nest with
// VLConfigFilesTerminate; a terminate without an init does nothing.
int WINAPI VLConfigFilesInit(LPCSTR resourceDir, LPCSTR resourceDir2);
int WINAPI VLConfigFilesTerminate(int reserved, int reserved2);

// The configuration file (per user).
int WINAPI VLGetOptionValue(int group, int id, int* value, int reserved);
int WINAPI VLGetOptionString(int group, int id, LPSTR buffer, int capacity);
int WINAPI VLSetOptionValue(int group, int id, int value);
int WINAPI VLSetOptionFlag(int group, int id, int flag);
int WINAPI VLSetOptionString(int group, int id, LPCSTR text);

// The registry: HKEY_LOCAL_MACHINE\Software\Velmora\Options\<group>, value "<id>".
int WINAPI VLRegGetOptionValue(int group, int id, int* value, int reserved);
int WINAPI VLRegGetOptionString(int group, int id, LPSTR buffer, int capacity);
int WINAPI VLRegSetOptionValue(int group, int id, int value);
int WINAPI VLRegSetOptionString(int group, int id, LPCSTR text);
// `block`: NUL-terminated entries and one more NUL; `length` in bytes with that NUL.
int WINAPI VLRegSetOptionMultiString(int group, int id, LPCSTR block, int length);
int WINAPI VLRegEnumOptionMultiString(int group, int id, VLMULTISTRINGPROC callback, LPVOID context);

// The user's personal directory (Windows view, no trailing backslash), created when
// missing. Positive when copied; 0 when it cannot be made or does not fit.
int WINAPI VLPersonalPathGet(LPSTR out, int capacity);

// The modem database of the program directory.
int WINAPI ModemOpenFile(int reserved, int mode);
int WINAPI ModemGetFirst(LPVOID buffer, int size, int key);
int WINAPI ModemGetNext(LPVOID buffer, int size, int key);
int WINAPI ModemGetEqual(LPVOID buffer, int size, int key);
int WINAPI ModemRecordLength(LPCVOID keyBuffer, int key);
int WINAPI ModemCloseFile(void);

// The terminal-emulation file of the program directory, in file order.
int WINAPI TerminalOpenFile(int reserved, int reserved2);
int WINAPI TerminalGetFirst(LPVOID record, int size);
int WINAPI TerminalGetNext(LPVOID record, int size);
int WINAPI TerminalCloseFile(void);

} // extern "C"
