/*
 * Converts records between the form callers use and the form kept in an ItemContent. Storing works
 * on a copy: hashed fields are replaced in place, sealed fields are encrypted into a separate list
 * and zeroed, and the result moves into the content only if no step failed. Loading copies the
 * record out and decrypts each listed secret into the field with the same offset.
 */
#include "ItemSecrets.h"

#include "secret/secret.h"

#include "kernel/errors.h"

#include <cstring>
#include <optional>

#include <openssl/crypto.h>

namespace vlio {

namespace {

bool FieldExists(const SealedField& field, const BYTE* record)
{
    return field.onlyIfValue < 0 || record[field.onlyIfByteAt] == field.onlyIfValue;
}

DWORD HashField(BYTE* record, size_t offset)
{
    char* field = reinterpret_cast<char*>(record + offset);
    return vl::secret::HashPasswordField(field, kPasswordFieldSize) ? 0 : ERROR_INVALID_DATA;
}

} // namespace

DWORD StoreRecord(const ItemKind& kind, const BYTE* record, ItemContent& content)
{
    std::vector<BYTE> stored(record, record + kind.recordSize);
    std::vector<SealedSecret> secrets;
    DWORD error = 0;
    for (size_t offset : kind.hashedFields) {
        if (!error)
            error = HashField(stored.data(), offset);
    }
    for (const SealedField& field : kind.sealedFields) {
        if (error || !FieldExists(field, stored.data()))
            continue;
        BYTE* bytes = stored.data() + field.offset;
        const size_t length = strnlen(reinterpret_cast<const char*>(bytes), field.size);
        // No terminator was found: a 25-byte field holds at most 24 characters, and a longer text
        // is refused, not cut.
        if (length == field.size) {
            error = ERROR_INVALID_DATA;
        } else if (length > 0) {
            std::vector<unsigned char> sealed =
                vl::secret::EncryptSecret(std::string_view(reinterpret_cast<const char*>(bytes), length));
            if (sealed.empty())
                error = VLIO_ERROR_NO_SECRET_KEY;
            secrets.push_back({field.offset, std::move(sealed)});
        }
        // Wiped even when the text is empty, since bytes after the terminator would otherwise be
        // stored in the clear.
        OPENSSL_cleanse(bytes, field.size);
    }
    if (error) {
        // Fields not yet processed still hold plain passwords, so the whole copy is wiped.
        OPENSSL_cleanse(stored.data(), stored.size());
        return error;
    }
    content.record = std::move(stored);
    content.secrets = std::move(secrets);
    return 0;
}

DWORD StoreSecurity(const BYTE* security, ItemContent& content)
{
    std::array<BYTE, VLIO_SECURITY_RECORD_SIZE> stored{};
    std::memcpy(stored.data(), security, stored.size());
    const DWORD error = HashField(stored.data(), kSecurityPasswordOffset);
    if (!error)
        content.security = stored;
    OPENSSL_cleanse(stored.data(), stored.size());
    return error;
}

void LoadRecord(const ItemKind& kind, const ItemContent& content, BYTE* record)
{
    std::memcpy(record, content.record.data(), kind.recordSize);
    for (const SealedSecret& secret : content.secrets) {
        for (const SealedField& field : kind.sealedFields) {
            // The condition is tested on the record being rebuilt, so a secret returns only while
            // its device type byte still matches.
            if (field.offset != secret.offset || !FieldExists(field, record))
                continue;
            std::optional<std::string> plain = vl::secret::DecryptSecret(secret.sealed);
            BYTE* bytes = record + field.offset;
            std::memset(bytes, 0, field.size);
            // A text that fills the field or contains a zero byte could not be read back whole as
            // a terminated string, so the field stays zeroed.
            if (plain && plain->size() < field.size && plain->find('\0') == std::string::npos)
                std::memcpy(bytes, plain->data(), plain->size());
            if (plain)
                OPENSSL_cleanse(plain->data(), plain->size());
        }
    }
}

} // namespace vlio
