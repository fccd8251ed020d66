// The per-user key that seals secrets at rest: 32 random bytes in a file of mode 0600 in
// the user's configuration directory, made on first use.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace vl::secret {

using UserKey = std::array<unsigned char, 32>;

// $XDG_CONFIG_HOME/velmora/secret.key, or ~/.config/velmora/secret.key.
std::string UserKeyPath();

// The user's key, made when there is none yet. Two processes racing to make it end with
// the same key: the file is written under a temporary name and linked into place, and
// the loser reads the winner's. Nothing when the file is not a regular file of this user
// of mode 0600 (or narrower), or has the wrong size: a key others could read or replace
// is not used.
std::optional<UserKey> LoadOrCreateUserKey();

} // namespace vl::secret
