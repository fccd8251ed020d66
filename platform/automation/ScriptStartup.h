// The script a program runs because VL_UISCRIPT names one: read and checked whole
// before anything runs.
#pragma once

#include "Script.h"
#include "ScriptLog.h"

#include <optional>

namespace vl::automation {

struct StartupScript {
    enum class State {
        None,     // VL_UISCRIPT is not set
        Refused,  // unreadable or wrong: the reasons are in the log; end with kScriptFailedExitCode
        Ready,
    };
    State state = State::None;
    Script script;
    std::optional<uint32_t> timeLimitMs;  // from VL_UITIMEOUT
};

StartupScript LoadStartupScript(ScriptLog& log);

} // namespace vl::automation
