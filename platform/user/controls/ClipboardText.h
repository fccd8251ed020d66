// The text that cut, copy and paste in edits and combo boxes exchange. A stand-in, in
// process, until the clipboard exists: the clipboard replaces this file's body with
// CF_TEXT through OpenClipboard/GetClipboardData/SetClipboardData and keeps these two calls.
#pragma once

#include <string>

namespace vl::user {

std::string ClipboardText();
void SetClipboardText(std::string text);

} // namespace vl::user
