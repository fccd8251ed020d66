// The desktop's clipboard store: the file "clipboard" in the desktop directory, replaced
// whole by the opener as it closes, and "clipboard.lock", held by the opener from open to
// close. Readers need no lock, as the file is only ever renamed into place.
//
// The file, little-endian:
//   "VLCB", version 1, sequence, owner window, entry count     five 32-bit words
//   each entry: format, name length, byte size                 three 32-bit words
//               the name (registered formats), the bytes
#pragma once

#include "user/ClipboardStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace vl::user::desktop {

std::string FormatClipboard(const ClipboardContent& content);
// False for anything but a whole, well-formed store.
bool ParseClipboard(std::string_view data, ClipboardContent* content);

std::unique_ptr<ClipboardStore> DesktopClipboardStore(const std::string& dir);

} // namespace vl::user::desktop
