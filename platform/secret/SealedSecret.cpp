// AES-256-GCM under the user's key. A sealed secret is: format byte, 96-bit random
// nonce, ciphertext, 128-bit tag. The format byte is authenticated with the text.
#include "secret.h"
#include "UserKey.h"

#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vl::secret {

namespace {

constexpr unsigned char kSealFormat = 1;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// A 5-byte secret seals to 1 + 12 + 5 + 16 = 34 bytes; 29 is the least size DecryptSecret accepts.
constexpr size_t kOverhead = 1 + kNonceSize + kTagSize;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// The key is wiped as soon as the cipher holds it.
CipherContext StartCipher(bool encrypt, const unsigned char* nonce)
{
    // Both directions come through here, so decrypting while no key file exists makes a fresh key,
    // and the tag check then fails.
    std::optional<UserKey> key = LoadOrCreateUserKey();
    if (!key)
        return nullptr;
    CipherContext ctx(EVP_CIPHER_CTX_new());
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce loaded, since the nonce is read at the length set by then.
    const bool ok = ctx &&
                    EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
                    EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key->data(), nonce, encrypt) == 1;
    // Wiped before ok is looked at, so a failed set-up leaves no copy of the key here either.
    OPENSSL_cleanse(key->data(), key->size());
    // A null output buffer makes the byte associated data: covered by the tag but not encrypted.
    // It must go in before any text, and identically in both directions, or the tag will not
    // verify.
    int unused = 0;
    if (!ok || EVP_CipherUpdate(ctx.get(), nullptr, &unused, &kSealFormat, 1) != 1)
        return nullptr;
    return ctx;
}

} // namespace

std::vector<unsigned char> EncryptSecret(std::string_view plain)
{
    std::vector<unsigned char> sealed(kOverhead + plain.size());
    sealed[0] = kSealFormat;
    unsigned char* nonce = sealed.data() + 1;
    unsigned char* body = nonce + kNonceSize;
    // Each call draws a new nonce, since GCM loses its protection when a nonce repeats under one
    // key.
    if (RAND_bytes(nonce, kNonceSize) != 1)
        return {};
    CipherContext ctx = StartCipher(true, nonce);
    int written = 0;
    int last = 0;
    // GCM ciphertext is as long as the text, so the tag goes at body + plain.size(), filling the
    // last 16 bytes. It can be fetched only after the final step.
    if (!ctx ||
        EVP_EncryptUpdate(ctx.get(), body, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + written, &last) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) != 1)
        return {};
    return sealed;
}

std::optional<std::string> DecryptSecret(const std::vector<unsigned char>& sealed)
{
    // The size check also keeps the subtraction of kOverhead below from wrapping around.
    if (sealed.size() < kOverhead || sealed[0] != kSealFormat)
        return std::nullopt;
    const unsigned char* nonce = sealed.data() + 1;
    const unsigned char* body = nonce + kNonceSize;
    const size_t length = sealed.size() - kOverhead;
    CipherContext ctx = StartCipher(false, nonce);
    if (!ctx)
        return std::nullopt;
    std::string plain(length, '\0');
    int written = 0;
    int last = 0;
    // The expected tag must be set before the final call, which does the comparing. Until that
    // succeeds, the bytes in plain are unverified.
    const bool ok =
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written, body,
                          static_cast<int>(length)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                            const_cast<unsigned char*>(body + length)) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &last) == 1;
    if (!ok) {
        // The update step has already written decrypted bytes by the time the tag is found wrong,
        // so they are wiped and not returned.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    return plain;
}

} // namespace vl::secret
