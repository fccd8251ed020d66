// The exports. The lines are read on each call, so that a line added to the file shows
// the next time a list is filled.
#include "TelephonyLines.h"
#include "telprep.h"

#include "kernel/modules.h"

#include <atomic>

namespace {

// Set at attach, which the loader serialises; read by every thread.
std::atomic<HINSTANCE> g_instance {nullptr};

std::optional<std::vector<vl::telprep::TelephonyLine>> Lines()
{
    const std::string file = vl::telprep::LinesFileOf(g_instance.load());
    if (file.empty())
        return std::nullopt;
    return vl::telprep::ReadLines(file);
}

} // namespace

extern "C" {

__attribute__((visibility("hidden"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_instance = instance;
    return TRUE;
}

BOOL WINAPI IsTapiSupported(void)
{
    return Lines().has_value();
}

int WINAPI TapiEnumDevices(DEVICEENUMPROC callback, LPVOID user)
{
    if (!callback)
        return 0;
    int reported = 0;
    for (vl::telprep::TelephonyLine& line : Lines().value_or(std::vector<vl::telprep::TelephonyLine> {})) {
        callback(line.name.data(), reported, static_cast<int>(line.permanent), TAPI_DEVICE_TYPE, user);
        ++reported;
    }
    return reported;
}

} // extern "C"
