// The environment variables of scripted runs. Header-only, so the process code of the
// kernel can scrub a child's environment without linking the automation library.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vl::automation {

inline constexpr std::string_view kScriptVariable = "VL_UISCRIPT";
inline constexpr std::string_view kLogVariable = "VL_UILOG";
inline constexpr std::string_view kTimeoutVariable = "VL_UITIMEOUT";  // seconds of real time

// The exit code of a process whose script failed, was refused or did not finish.
inline constexpr int kScriptFailedExitCode = 3;

// Drops VL_UISCRIPT from "NAME=value" entries meant for a child process: each process
// runs its own script only. The name is matched in any case, as the platform reads it.
inline void ScrubChildEnvironment(std::vector<std::string>& entries)
{
    std::erase_if(entries, [](const std::string& entry) {
        if (entry.size() <= kScriptVariable.size() || entry[kScriptVariable.size()] != '=')
            return false;
        return std::equal(kScriptVariable.begin(), kScriptVariable.end(), entry.begin(), [](char a, char b) {
            return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : b);
        });
    });
}

} // namespace vl::automation
