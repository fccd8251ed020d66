// Secrets at rest. Passwords that are only ever checked are kept as salted slow hashes;
// secrets that must be sent on are encrypted under a per-user key. A hash is written as
// text of our own format into the record field that would otherwise hold the plain
// password, so record sizes and offsets stay as they are.
//
// A hash text starts with kSecretMarker, a byte no keyboard produces, so a field that
// already holds one is recognised and never hashed or encrypted twice.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vl::secret {

constexpr char kSecretMarker = '\x01';

// Whether the field (of fieldSize bytes, not necessarily terminated) holds a hash text.
bool IsPasswordHash(const char* field, size_t fieldSize);

// Replaces a plain password in `field` by its hash text, which keeps an exact and a
// case-folded form so that case-insensitive checks still work. A field that is empty or
// already holds a hash stays as it is. False when the text does not fit (field unchanged).
bool HashPasswordField(char* field, size_t fieldSize);

// Whether `password` matches the field: a hash text is verified, exactly or ignoring case;
// a plain field (typed in and not yet saved) is compared as text. An empty or NULL
// password matches only an empty field.
bool PasswordMatches(const char* field, size_t fieldSize, const char* password, bool caseSensitive);

// Encrypts a secret with AES-GCM under the user's key (created on first use in a 0600
// file of the user's configuration directory). The result is longer than the text, so
// it is kept beside the record rather than in the record's field. Empty on failure.
std::vector<unsigned char> EncryptSecret(std::string_view plain);

// The plain text of an encrypted secret, or nothing when it cannot be decrypted (another
// user's key, damage); the caller then reads the field as empty.
std::optional<std::string> DecryptSecret(const std::vector<unsigned char>& sealed);

} // namespace vl::secret
