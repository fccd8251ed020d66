// VLLOG32's entry and LogStat, the writer the suite's programs reach through LogStatDo.
#include "LogWords.h"
#include "LogWriter.h"
#include "VlLog32.h"

#include "vlcomm32.h"
#include "vlerrors.h"
#include "vllog32.h"

#include "kernel/modules.h"

namespace actlog {

namespace {
// Set once when the module is attached, read afterwards.
HINSTANCE g_resources = nullptr;
} // namespace

HINSTANCE ResourceLibrary() { return g_resources ? g_resources : GetResourceInstance(); }

bool LoadWordsOrShow(HINSTANCE strings, tagLOGWORDS& words)
{
    if (LoadLogWords(strings, words))
        return true;
    DspErr(nullptr, VLERR_RESOURCE_LOAD, VLSEV_ERROR, 0, nullptr);
    return false;
}

} // namespace actlog

extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        actlog::g_resources = GetResourceInstance();
    return TRUE;
}

extern "C" int LogStat(char* logFile, UINT recordType, void* record)
{
    if (!logFile || !record)
        return LOG_FAILED;
    tagLOGWORDS words;
    if (!actlog::LoadWordsOrShow(actlog::ResourceLibrary(), words))
        return LOG_FAILED;
    return actlog::AppendLogRecord(logFile, recordType, record, words);
}
