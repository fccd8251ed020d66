// Printing. Printers are the entries of WIN.INI's [devices] section ("name=driver,port");
// [windows] device= names the default ("name,driver,port"). A printer DC draws each page
// into a page-sized surface; the spool directory (VL_SPOOL_DIR, by default
// ~/.cache/velmora/spool) receives, per job N, "jobN-pageP.png" for each page and, when the
// job ends or is aborted, "jobN.txt": a transcript of the text and pass-through data sent.
#pragma once

#include "gditypes.h"

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

typedef struct _devicemodeA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;
static_assert(sizeof(DEVMODEA) == 148);

#define DM_SPECVERSION 0x0400
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_COPIES 0x00000100L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1

typedef BOOL(CALLBACK* ABORTPROC)(HDC, int);

typedef struct _DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
    LPCSTR lpszDatatype;
    DWORD fwType;
} DOCINFOA, *LPDOCINFOA;

// Escapes.
#define NEWFRAME 1
#define ABORTDOC 2
#define QUERYESCSUPPORT 8
#define SETABORTPROC 9
#define STARTDOC 10
#define ENDDOC 11
#define PASSTHROUGH 19

// Spooler results.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)
#define SP_OUTOFDISK (-4)
#define SP_OUTOFMEMORY (-5)

#define ERROR_INVALID_PRINTER_NAME 1801L

// `driver` is taken as given; `device` must be a configured printer. A DEVMODE with
// DM_ORIENTATION set to DMORIENT_LANDSCAPE turns the page.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* devMode);
int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output);
int StartDocA(HDC hdc, const DOCINFOA* info);
int StartPage(HDC hdc);
// The abort procedure, when set, is called here with 0; FALSE aborts the job.
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);

#define CreateDC CreateDCA
#define StartDoc StartDocA
#define DOCINFO DOCINFOA
#define DEVMODE DEVMODEA
#define LPDEVMODE LPDEVMODEA
