/*
 * Answers the platform's time calls: the tick count is passed on from TickClock, while local time
 * and UTC read the real-time clock and differ only in the C library function that splits the
 * seconds into fields.
 */
#include "system.h"

#include "kernel/TickClock.h"

#include <ctime>

namespace {

void ToSystemTime(const struct tm& fields, long nanoseconds, LPSYSTEMTIME time)
{
    // struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    time->wYear = static_cast<WORD>(fields.tm_year + 1900);
    time->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    time->wDay = static_cast<WORD>(fields.tm_mday);
    time->wHour = static_cast<WORD>(fields.tm_hour);
    time->wMinute = static_cast<WORD>(fields.tm_min);
    time->wSecond = static_cast<WORD>(fields.tm_sec);
    time->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

void FillTime(LPSYSTEMTIME time, struct tm* (*split)(const time_t*, struct tm*))
{
    if (!time)
        return;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct tm fields {};
    split(&now.tv_sec, &fields);
    ToSystemTime(fields, now.tv_nsec, time);
}

} // namespace

DWORD GetTickCount()
{
    return vl::kernel::TickClock::Now();
}

void GetLocalTime(LPSYSTEMTIME time)
{
    FillTime(time, &::localtime_r);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    FillTime(time, &::gmtime_r);
}
