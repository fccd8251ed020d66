// Password hashes: scrypt, salted, with an exact and a case-folded digest.
//
//   \x01 s1 $ log2(N) $ r $ p $ base64(salt) $ base64(exact) $ base64(folded)
//
// 125 characters with the default sizes, so a hash fits the 129-byte password fields.
// The folded digest hashes the password upper-cased by the ANSI code page's rules, the
// same folding that lstrcmpiA ignores; the two digests use distinct salts so that
// they do not betray a password without lower-case letters.
#include "secret.h"

#include "kernel/text.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vl::secret {

namespace {

constexpr std::string_view kScheme = "s1";
constexpr size_t kSaltSize = 16;
constexpr size_t kDigestSize = 32;
constexpr unsigned kDefaultLog2N = 15;  // N = 32768, r = 8: 32 MiB and about 0.1 s a digest
constexpr unsigned kR = 8;
constexpr unsigned kP = 1;
// Bounds of what is accepted from a stored hash, so a damaged field cannot ask for
// gigabytes or hours.
constexpr unsigned kMinLog2N = 10;
constexpr unsigned kMaxLog2N = 20;
constexpr unsigned kMaxR = 16;
constexpr unsigned kMaxP = 4;

struct HashParams {
    unsigned log2N;
    unsigned r;
    unsigned p;
};

// VL_SECRET_SCRYPT_LOG2N lowers (or raises) the cost of new hashes within the accepted
// bounds; the test suites set it to stay fast. Stored hashes carry their own cost.
HashParams NewHashParams()
{
    HashParams params{kDefaultLog2N, kR, kP};
    if (const char* text = std::getenv("VL_SECRET_SCRYPT_LOG2N")) {
        const unsigned long value = std::strtoul(text, nullptr, 10);
        if (value >= kMinLog2N && value <= kMaxLog2N)
            params.log2N = static_cast<unsigned>(value);
    }
    return params;
}

std::string Base64(const unsigned char* data, size_t size)
{
    std::string text(4 * ((size + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data, static_cast<int>(size));
    text.resize(static_cast<size_t>(n));
    return text;
}

// Exactly `size` bytes from canonical base64 text, or false.
bool FromBase64(std::string_view text, unsigned char* out, size_t size)
{
    if (text.size() != 4 * ((size + 2) / 3))
        return false;
    std::string decoded(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n != static_cast<int>(decoded.size()) || Base64(reinterpret_cast<const unsigned char*>(decoded.data()), size) != text)
        return false;
    std::memcpy(out, decoded.data(), size);
    return true;
}

bool Digest(std::string_view password, bool folded, const unsigned char* salt, const HashParams& params,
            unsigned char* out)
{
    std::string text(password);
    if (folded)
        CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    unsigned char saltOfForm[kSaltSize + 1];
    std::memcpy(saltOfForm, salt, kSaltSize);
    saltOfForm[kSaltSize] = folded ? 'f' : 'e';
    const uint64_t n = uint64_t{1} << params.log2N;
    const uint64_t maxMemory = 256 * uint64_t{params.r} * n * params.p + (16u << 20);
    const bool ok = EVP_PBE_scrypt(text.data(), text.size(), saltOfForm, sizeof saltOfForm, n, params.r, params.p,
                                   maxMemory, out, kDigestSize) == 1;
    OPENSSL_cleanse(text.data(), text.size());
    return ok;
}

struct ParsedHash {
    HashParams params;
    unsigned char salt[kSaltSize];
    unsigned char exact[kDigestSize];
    unsigned char folded[kDigestSize];
};

// The text up to the terminator, when the field has one.
std::optional<std::string_view> FieldText(const char* field, size_t fieldSize)
{
    if (!field)
        return std::nullopt;
    const size_t length = strnlen(field, fieldSize);
    if (length == fieldSize)
        return std::nullopt;
    return std::string_view(field, length);
}

bool ParseNumber(std::string_view text, unsigned low, unsigned high, unsigned& out)
{
    if (text.empty() || text.size() > 2 || (text.size() > 1 && text[0] == '0'))
        return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    out = value;
    return value >= low && value <= high;
}

std::optional<ParsedHash> ParseHash(std::string_view text)
{
    if (text.empty() || text[0] != kSecretMarker)
        return std::nullopt;
    text.remove_prefix(1);
    std::string_view parts[7];
    for (size_t i = 0; i < 7; ++i) {
        const size_t end = i < 6 ? text.find('$') : text.size();
        if (end == std::string_view::npos)
            return std::nullopt;
        parts[i] = text.substr(0, end);
        text.remove_prefix(i < 6 ? end + 1 : end);
    }
    ParsedHash hash{};
    if (parts[0] != kScheme || !ParseNumber(parts[1], kMinLog2N, kMaxLog2N, hash.params.log2N) ||
        !ParseNumber(parts[2], 1, kMaxR, hash.params.r) || !ParseNumber(parts[3], 1, kMaxP, hash.params.p) ||
        !FromBase64(parts[4], hash.salt, kSaltSize) || !FromBase64(parts[5], hash.exact, kDigestSize) ||
        !FromBase64(parts[6], hash.folded, kDigestSize))
        return std::nullopt;
    return hash;
}

} // namespace

bool IsPasswordHash(const char* field, size_t fieldSize)
{
    const std::optional<std::string_view> text = FieldText(field, fieldSize);
    return text && ParseHash(*text).has_value();
}

bool HashPasswordField(char* field, size_t fieldSize)
{
    const std::optional<std::string_view> text = FieldText(field, fieldSize);
    if (!text)
        return false;
    // Already a hash (or what is left of one): hashing it again would lose the password.
    if (text->empty() || (*text)[0] == kSecretMarker)
        return true;

    ParsedHash hash{};
    hash.params = NewHashParams();
    if (RAND_bytes(hash.salt, kSaltSize) != 1 || !Digest(*text, false, hash.salt, hash.params, hash.exact) ||
        !Digest(*text, true, hash.salt, hash.params, hash.folded))
        return false;
    std::string encoded;
    encoded += kSecretMarker;
    encoded += kScheme;
    for (unsigned number : {hash.params.log2N, hash.params.r, hash.params.p})
        encoded += "$" + std::to_string(number);
    encoded += "$" + Base64(hash.salt, kSaltSize);
    encoded += "$" + Base64(hash.exact, kDigestSize);
    encoded += "$" + Base64(hash.folded, kDigestSize);
    if (encoded.size() >= fieldSize)
        return false;
    // The whole field is rewritten, so no tail of the plain password stays behind the hash.
    OPENSSL_cleanse(field, fieldSize);
    std::memcpy(field, encoded.data(), encoded.size());
    return true;
}

bool PasswordMatches(const char* field, size_t fieldSize, const char* password, bool caseSensitive)
{
    const std::optional<std::string_view> stored = FieldText(field, fieldSize);
    if (!stored)
        return false;  // no terminator: not a password this check can trust
    if (!password || !*password)
        return stored->empty();
    if (stored->empty() || (*stored)[0] != kSecretMarker)
        return (caseSensitive ? lstrcmpA(field, password) : lstrcmpiA(field, password)) == 0;

    const std::optional<ParsedHash> hash = ParseHash(*stored);
    unsigned char digest[kDigestSize];
    if (!hash || !Digest(password, !caseSensitive, hash->salt, hash->params, digest))
        return false;
    const unsigned char* expected = caseSensitive ? hash->exact : hash->folded;
    const bool match = CRYPTO_memcmp(digest, expected, kDigestSize) == 0;
    OPENSSL_cleanse(digest, sizeof digest);
    return match;
}

} // namespace vl::secret
