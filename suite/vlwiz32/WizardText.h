// VLWIZ32's own texts and message boxes.
#pragma once

#include "kernel/types.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vlwiz {

// VLWIZ32.DLL, which holds the dialogs and texts.
HINSTANCE Module();

std::string Text(UINT id);

// Text `id` formatted with printf-style arguments of ours; a typed text is an argument,
// never the format.
template <class... Args>
std::string Format(UINT id, Args... args)
{
    const std::string format = Text(id);
    char text[1024];
    const int n = std::snprintf(text, sizeof text, format.c_str(), args...);
    return n < 0 ? format : std::string(text, std::min<size_t>(static_cast<size_t>(n), sizeof text - 1));
}

void Warn(HWND owner, const std::string& caption, const std::string& text);

} // namespace vlwiz
