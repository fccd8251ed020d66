// What tests and the automation layer read of the standard controls beyond their messages.
#pragma once

#include "user/user.h"

#include <string>

namespace vl::user {

// The characters an edit shows for its text: the password character for each one under
// ES_PASSWORD, else the text itself. Empty for a window that is not an edit.
std::string EditShownText(HWND edit);

} // namespace vl::user
