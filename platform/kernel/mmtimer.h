// Multimedia timers: one-shot and periodic callbacks run on one timer thread of the
// process, and the millisecond clock they keep.
#pragma once

#include "types.h"

typedef UINT MMRESULT;

#define MMSYSERR_NOERROR 0
#define MMSYSERR_INVALPARAM 11
#define TIMERR_NOERROR 0

#define TIME_ONESHOT 0x0000
#define TIME_PERIODIC 0x0001
#define TIME_CALLBACK_FUNCTION 0x0000

typedef void(CALLBACK* LPTIMECALLBACK)(UINT timerId, UINT message, DWORD_PTR user,
                                       DWORD_PTR reserved1, DWORD_PTR reserved2);

// Returns the timer's id, or 0 when the arguments are refused. The resolution is a hint.
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user,
                      UINT flags);
// Once it returns, the timer's callback is not running and will not run again, unless the
// call comes from inside that callback (which is allowed). MMSYSERR_INVALPARAM for an id
// that is not pending: unknown, killed, or a one-shot that has fired.
MMRESULT timeKillEvent(UINT timerId);
DWORD timeGetTime();
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
