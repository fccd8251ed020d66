// TELPREP, the suite's telephony library: the telephony lines the system offers as
// connection devices. The lines are those of TELPREP.INI beside the library; without
// that file there is no telephony.
#pragma once

#include "kernel/types.h"

// Device type of a telephony line in the device lists.
#define TAPI_DEVICE_TYPE 14

// Called once for each device: its name, its device id, a value of the device's own that
// the caller keeps with the device's settings (0 for most), its device type and the
// caller's context.
typedef void(CALLBACK* DEVICEENUMPROC)(LPSTR name, int deviceId, int extra, int deviceType, LPVOID user);

extern "C" {

BOOL WINAPI IsTapiSupported(void);
// Reports every line, in line order, through `callback`; the number reported.
int WINAPI TapiEnumDevices(DEVICEENUMPROC callback, LPVOID user);

} // extern "C"
