// Secrets at rest. Passwords that are only ever checked are kept as salted slow hashes;
// secrets that must be sent on are encrypted under a per-user key. Both are written as
// text of our own format into the record field that would otherwise hold the plain
// text, so record sizes and offsets stay as they are.
//
// Such a text starts with kSecretMarker, a byte no keyboard produces, so a field that
// already holds one is recognised and never hashed or encrypted twice.
#pragma once

#include <cstddef>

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

// Encrypts a plain secret in `field` in place (AES-GCM under the user's key, created on
// first use in a 0600 file of the user's configuration directory). Empty fields and
// fields already encrypted stay as they are. False when it cannot be done (field unchanged).
bool EncryptSecretField(char* field, size_t fieldSize);

// Decrypts an encrypted field in place to its plain text. A field that cannot be
// decrypted (another user's key, damage) becomes empty; a plain field stays as it is.
void DecryptSecretField(char* field, size_t fieldSize);

} // namespace vl::secret
