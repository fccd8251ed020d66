// The file store of options: one file per user, options.ini in UserDirectory().
// Reads take the file as it is (it is only ever replaced whole, so a read sees the old or
// the new content); writes read, change and replace it under a lock held across
// processes, so concurrent writers lose no update.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vl::cfgmgr {

std::string OptionsFilePath();

// nullopt when the option, or the file, is absent or cannot be read.
std::optional<std::string> ReadFileOption(int group, int id);

// False when the file cannot be read (it is then left as it is) or written.
bool WriteFileOption(int group, int id, std::string_view value);

} // namespace vl::cfgmgr
