// VLLOG32, the activity log: the records the suite's programs append to the remote and
// host logs, the archiver and the report builders, and the small helpers they share.
#pragma once

#include "kernel/types.h"

#include <cstddef>

// The files of the activity log (`LogKind`).
enum LogKind : BYTE {
    LOGKIND_REMOTE = 0,
    LOGKIND_HOST = 1,
    LOGKIND_REMOTE_ARCHIVE = 2,
    LOGKIND_HOST_ARCHIVE = 3,
};

// The forms of a report (`LogReportFormat`).
enum LogReportFormat : BYTE {
    LOGFORMAT_LIST = 0,
    LOGFORMAT_TABLE = 1,
    LOGFORMAT_DATA_QUOTED = 2,  // quoted, comma-separated
    LOGFORMAT_DATA_FIXED = 3,   // fixed 20-character fields
};

// The record types of LogStat (the low byte of its second argument).
enum LogRecordType : BYTE {
    LOGREC_REMOTE_START = 0,  // tagLOGTIMETEXT
    LOGREC_REMOTE_INFO = 1,   // tagLOGTEXTPAIR
    LOGREC_REMOTE_END = 2,    // tagLOGTIMETEXT
    LOGREC_HOST_START = 3,    // tagLOGTIMETEXT
    LOGREC_HOST_INFO = 4,     // tagLOGTEXTPAIR
    LOGREC_HOST_END = 5,      // tagLOGHOSTEND
    LOGREC_DETAIL = 6,        // tagLOGDETAIL
};

// Time stamps in the records are 32-bit; a negative one cannot be converted and is
// written as zeros.
typedef LONG LOGTIME;

#pragma pack(push, 1)
struct tagLOGTIMETEXT {
    LOGTIME tTime;
    char szText[256];          // +4
};
static_assert(offsetof(tagLOGTIMETEXT, szText) == 4);

struct tagLOGTEXTPAIR {
    char szText1[25];
    char szText2[256];         // +25
};
static_assert(offsetof(tagLOGTEXTPAIR, szText2) == 25);

struct tagLOGHOSTEND {
    LOGTIME tTime;
    BYTE reserved[44];         // +4
    int nEndIndex;             // +48: HostEndWords 0-9
};
static_assert(offsetof(tagLOGHOSTEND, nEndIndex) == 48);

struct tagLOGDETAIL {
    LOGTIME tStart;
    LOGTIME tEnd;              // +4
    char szText[264];          // +8
    LONG lNumber;              // +272
    BYTE reserved[4];          // +276
    BYTE bYes;                 // +280: the yes word when non-zero, else the no word
    BYTE bWordA;               // +281: DetailWordsA 0-8
    BYTE bWordB;               // +282: DetailWordsB 0-3
    BYTE reserved2;            // +283
};
static_assert(offsetof(tagLOGDETAIL, lNumber) == 272);
static_assert(offsetof(tagLOGDETAIL, bYes) == 280);
static_assert(offsetof(tagLOGDETAIL, bWordB) == 282);

// The report record the report dialogs fill and the builders and the archiver read.
// Column switch n (82-94) is nSwitches[n - LOGSW_FIRST].
struct tagLOGREPORT {
    char szReportPath[260];
    char szStartDate[32];      // +260: "YYYYMMDD"
    char szEndDate[32];        // +292
    BYTE bLogKind;             // +324: LogKind
    BYTE bFormat;              // +325: LogReportFormat
    BYTE reserved[2];          // +326
    int nSwitches[13];         // +328
};
#pragma pack(pop)
static_assert(sizeof(tagLOGREPORT) == 380);
static_assert(offsetof(tagLOGREPORT, bLogKind) == 324);
static_assert(offsetof(tagLOGREPORT, nSwitches) == 328);

// Column switches of the report record.
#define LOGSW_FIRST         82
#define LOGSW_HOST_INFO1    82  // host keyword 1116 lines
#define LOGSW_HOST_START    83  // host keyword 1115 lines
#define LOGSW_HOST_INFO2    84  // host keyword 1117 lines
#define LOGSW_HOST_REASON   85  // host keyword 1119 lines
#define LOGSW_REMOTE_RESULT 87  // remote keyword 1118 lines
#define LOGSW_REMOTE_TARGET 88  // remote keyword 1128 lines
#define LOGSW_DETAILS       89  // detail blocks
#define LOGSW_REMOTE_INFO2  90  // remote keyword 1117 lines
#define LOGSW_REMOTE_INFO1  91  // remote keyword 1116 lines
#define LOGSW_START         93  // session header with the start stamp
#define LOGSW_END           94  // session end stamp line
#define LOGSW_LAST          94

// Results of LogStat, ArchiveLog and the builders.
#define LOG_OK                0
#define LOG_FAILED          (-1)  // LogStat: nothing written
#define LOG_MISSING         (-1)  // the log file does not exist
#define LOG_NO_MEMORY       (-2)  // also: no report record
#define LOG_NOT_CREATED     (-3)  // a report, archive or new log could not be written
#define LOG_NO_WINDOW       (-4)
#define LOG_PATH_IS_LOG     (-5)  // the report path names a log or archive file
#define LOG_NO_WORDS        (-6)  // a word of the log lines cannot be loaded
#define LOG_READ_FAILED     (-7)  // the log or the archive could not be read to its end

extern "C" {

// Appends the lines of one record to `logFile` (a full path). 0 written (a type whose low
// byte is above 6 writes nothing), -1 failure with nothing written.
int LogStat(char* logFile, UINT recordType, void* record);

// Moves the sessions of the report record's date range from its log to its archive.
int ArchiveLog(HWND owner, BOOL rewriteLog, BOOL writeArchive);

// Report builders: the report record names the report, its log, range and columns.
int CreateHostList(HWND dialog);
int CreateHostTab(HWND dialog);
int CreateHostData(HWND dialog, int format);
int CreateRemoteList(HWND dialog);
int CreateRemoteTab(HWND dialog);
int CreateRemoteData(HWND dialog, int format);

// A log line cut into category, keyword and value, each copied within its buffer. FALSE
// when the line holds no keyword.
BOOL SplitLogLine(LPCSTR line, LPSTR category, int categorySize, LPSTR keyword, int keywordSize,
                  LPSTR value, int valueSize);
// TRUE when the date of `stamp` (its first 8 characters) lies in [startDate, endDate].
BOOL IsDateInRange(LPCSTR stamp, LPCSTR startDate, LPCSTR endDate);
// "MM/DD/YY" of a stamp or date, with its time behind a blank when asked; strings 712
// and 713 come from `strings`. The length written, or -1 for a damaged stamp.
int FormatLogDate(HINSTANCE strings, LPCSTR stamp, BOOL withTime, LPSTR out, int outSize);
int FormatLogTime(HINSTANCE strings, LPCSTR stamp, LPSTR out, int outSize);
// "HHHH:MM" from the start stamp to the end stamp; an end before its start gives zero.
int FormatLogDuration(LPCSTR startStamp, LPCSTR endStamp, LPSTR out, int outSize);

} // extern "C"
