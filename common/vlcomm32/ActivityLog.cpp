// LogStatDo: the activity log's writer, in VLLOG32, loaded for the one call.
#include "vlcomm32.h"
#include "vlerrors.h"
#include "vlstrings.h"

#include "kernel/modules.h"

extern "C" int WINAPI LogStatDo(LPSTR logFile, UINT recordType, LPVOID record)
{
    const HINSTANCE library = VLLoadLibrary(IDS_ACTLOG_LIBRARY);
    if (reinterpret_cast<INT_PTR>(library) < 32)
        return VLERR_LIBRARY_LOAD;  // the load already showed its box
    using LogStatProc = int (*)(LPSTR, UINT, LPVOID);
    const auto logStat = reinterpret_cast<LogStatProc>(GetProcAddress(library, "LogStat"));
    if (!logStat) {
        DspErr(nullptr, VLERR_FUNCTION_MISSING, VLSEV_ERROR, 0, "LogStat");
        FreeLibrary(library);
        return VLERR_FUNCTION_MISSING;
    }
    const int result = logStat(logFile, recordType, record);
    FreeLibrary(library);
    return result;
}
