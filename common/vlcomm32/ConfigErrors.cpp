// Results of the configuration manager shown as the suite's error codes.
#include "vlcomm32.h"
#include "vlerrors.h"

#include "kernel/text.h"

#include <optional>
#include <utility>

namespace {

// Key: the negated result; searched in this order, the first match wins.
constexpr std::pair<int, int> kErrorMap[] = {
    {2, -5}, {-16, -27}, {5, -71}, {12, -3}, {14, -72}, {18, -46}, {20, -73}, {24, -74},
    {25, -75}, {46, -80}, {80, -77}, {85, -78}, {87, -79}, {94, -80}, {15, -46},
};

std::optional<int> Mapped(int result)
{
    for (const auto& [key, code] : kErrorMap)
        if (key == -static_cast<long long>(result))
            return code;
    return std::nullopt;
}

// The mapped code with `text`, or -81 naming the unknown result.
int ShowMapped(int result, LPCSTR text)
{
    if (const std::optional<int> code = Mapped(result))
        return DspErr(nullptr, *code, VLSEV_ERROR, 0, text);
    char unknown[32];
    wsprintfA(unknown, " [ %d ]", result);
    return DspErr(nullptr, VLERR_CFG_UNKNOWN, VLSEV_ERROR, 0, unknown);
}

} // namespace

extern "C" int WINAPI db_Err(int result, LPCSTR text)
{
    return result >= 0 ? result : ShowMapped(result, text);
}

extern "C" int WINAPI VLCnfErrFunc(int result, int cfgError, LPCSTR text)
{
    if (result < 0)
        return DspErr(nullptr, result, VLSEV_ERROR, 0, text);
    return ShowMapped(cfgError, text);
}
