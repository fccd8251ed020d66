// The text, caption and style of an error box, built in the caller's own buffers so that
// boxes of several threads never share one.
#pragma once

#include "kernel/types.h"

#include <string>

namespace vlcomm {

struct ErrorText {
    std::string message;  // at most 255 characters
    std::string caption;  // at most 59 characters
    UINT style = 0;       // MB_ flags of the box
    int severity = 0;
};

// `messages` NULL means vlres.
ErrorText BuildErrorText(HINSTANCE messages, int code, int severity, DWORD extra, LPCSTR text);

} // namespace vlcomm
