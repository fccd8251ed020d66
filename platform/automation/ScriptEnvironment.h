// The environment variables of scripted runs. (The kernel drops VL_UISCRIPT from every
// child's environment itself, so each process runs only its own script.)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vl::automation {

inline constexpr std::string_view kScriptVariable = "VL_UISCRIPT";
inline constexpr std::string_view kLogVariable = "VL_UILOG";
inline constexpr std::string_view kTimeoutVariable = "VL_UITIMEOUT";  // seconds of real time

// The exit code of a process whose script failed, was refused or did not finish.
inline constexpr int kScriptFailedExitCode = 3;


} // namespace vl::automation
