// The text that cut, copy and paste in edits and combo boxes exchange: CF_TEXT on the
// desktop's clipboard.
#pragma once

#include <string>

namespace vl::user {

std::string ClipboardText();
void SetClipboardText(std::string text);

} // namespace vl::user
