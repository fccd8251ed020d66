// What tests and the automation layer see of help requests: every WinHelpA call, in order.
#pragma once

#include "kernel/types.h"

#include <string>
#include <vector>

namespace vl::user {

struct WinHelpCall {
    HWND window = nullptr;
    std::string file;
    UINT command = 0;
    ULONG_PTR data = 0;  // as given: a topic id, or the address of the caller's table
};

std::vector<WinHelpCall> WinHelpCalls();
void ClearWinHelpCalls();

} // namespace vl::user
