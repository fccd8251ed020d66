/*
 * Turns item content into the bytes of an item file and back. EncodeItem builds the body first,
 * because the header that precedes it carries the body's checksum and the size of its secrets
 * section. ReadItemFile loads a bounded amount of a file and passes it to DecodeItem, which checks
 * the header, the sizes and the checksum before it takes any content out. Sealed bytes are carried
 * as they are; nothing here opens a seal.
 */
#include "ItemFile.h"

#include "kernel/HostError.h"
#include "kernel/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlio {

namespace {

constexpr char kMagic[8] = {'V', 'L', 'I', 'T', 'E', 'M', '\r', '\n'};
constexpr size_t kHeaderSize = 32;
constexpr size_t kSecretHeaderSize = 8;
// A seal adds a format byte, a nonce and a tag (29 bytes); more room is damage.
constexpr size_t kMaxSealOverhead = 64;
// Larger than any valid item file: what lies beyond is not read.
constexpr size_t kMaxFileSize = 64 * 1024;

DWORD Crc32(std::string_view bytes)
{
    // Built once, on first use; the table holds the CRC step for each byte value, so the loop
    // below handles a byte at a time. Empty input returns 0, as the two inversions cancel.
    static const std::array<DWORD, 256> table = [] {
        std::array<DWORD, 256> t{};
        for (DWORD i = 0; i < 256; ++i) {
            DWORD c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    DWORD crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void AppendWord(std::string& out, WORD value)
{
    char bytes[2];
    SetWord(bytes, 0, value);
    out.append(bytes, 2);
}

void AppendDword(std::string& out, DWORD value)
{
    char bytes[4];
    SetDword(bytes, 0, value);
    out.append(bytes, 4);
}

bool IsSealedFieldOf(const ItemKind& kind, size_t offset, size_t size)
{
    for (const SealedField& field : kind.sealedFields) {
        if (field.offset == offset && field.size == size)
            return true;
    }
    return false;
}

bool DecodeSecrets(const ItemKind& kind, std::string_view section, size_t count, ItemContent& out)
{
    for (size_t i = 0; i < count; ++i) {
        if (section.size() < kSecretHeaderSize)
            return false;
        const size_t offset = GetDword(section.data(), 0);
        const size_t fieldSize = GetWord(section.data(), 4);
        const size_t length = GetWord(section.data(), 6);
        section.remove_prefix(kSecretHeaderSize);
        // The length limit leaves room for the seal: a 16-byte field may take up to 16 + 64 = 80
        // bytes. The check against section.size() must come before the copy below, which reads
        // that many bytes.
        if (!IsSealedFieldOf(kind, offset, fieldSize) || length > fieldSize + kMaxSealOverhead ||
            length > section.size())
            return false;
        out.secrets.push_back({offset, std::vector<unsigned char>(section.begin(), section.begin() + length)});
        section.remove_prefix(length);
    }
    // Bytes left over mean that the count and the section size in the header disagree.
    return section.empty();
}

} // namespace

std::string EncodeItem(const ItemKind& kind, const ItemContent& content)
{
    std::string body = content.displayName;
    body.append(reinterpret_cast<const char*>(content.security.data()), content.security.size());
    body.append(reinterpret_cast<const char*>(content.record.data()), content.record.size());
    const size_t bodyBeforeSecrets = body.size();
    for (const SealedSecret& secret : content.secrets) {
        AppendDword(body, static_cast<DWORD>(secret.offset));
        size_t fieldSize = 0;
        for (const SealedField& field : kind.sealedFields) {
            // A secret stores only its offset, so the size comes from the kind; DecodeSecrets
            // later wants both to match one field.
            if (field.offset == secret.offset)
                fieldSize = field.size;
        }
        AppendWord(body, static_cast<WORD>(fieldSize));
        AppendWord(body, static_cast<WORD>(secret.sealed.size()));
        body.append(reinterpret_cast<const char*>(secret.sealed.data()), secret.sealed.size());
    }

    std::string file(kMagic, sizeof kMagic);
    AppendWord(file, kFormatVersion);
    AppendWord(file, static_cast<WORD>(kind.id));
    AppendWord(file, static_cast<WORD>(content.displayName.size()));
    AppendWord(file, static_cast<WORD>(content.secrets.size()));
    AppendDword(file, VLIO_SECURITY_RECORD_SIZE);
    AppendDword(file, static_cast<DWORD>(kind.recordSize));
    AppendDword(file, static_cast<DWORD>(body.size() - bodyBeforeSecrets));
    AppendDword(file, Crc32(body));
    return file + body;
}

DWORD DecodeItem(const ItemKind& kind, std::string_view bytes, ItemContent& out)
{
    // The magic is tested before the header length, so a short file without it is foreign and one
    // cut off after it is damaged.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return VLIO_ERROR_FOREIGN_FILE;
    if (bytes.size() < kHeaderSize)
        return VLIO_ERROR_DAMAGED_FILE;
    const char* header = bytes.data();
    // The version goes before the rest, since the checks after this one hold for this layout only.
    if (GetWord(header, 8) != kFormatVersion)
        return VLIO_ERROR_UNKNOWN_VERSION;
    if (GetWord(header, 10) != static_cast<WORD>(kind.id))
        return VLIO_ERROR_FOREIGN_FILE;
    const size_t nameLength = GetWord(header, 12);
    const size_t secretCount = GetWord(header, 14);
    const size_t secretsSize = GetDword(header, 24);
    // The parts must fill the file exactly: a 5-byte name and no secrets need 32 + 5 + 144 bytes
    // plus the kind's record size. The cuts below rely on this.
    if (GetDword(header, 16) != VLIO_SECURITY_RECORD_SIZE || GetDword(header, 20) != kind.recordSize ||
        nameLength > kMaxDisplayName || secretsSize > kMaxFileSize ||
        bytes.size() != kHeaderSize + nameLength + VLIO_SECURITY_RECORD_SIZE + kind.recordSize + secretsSize)
        return VLIO_ERROR_DAMAGED_FILE;
    std::string_view body = bytes.substr(kHeaderSize);
    if (Crc32(body) != GetDword(header, 28))
        return VLIO_ERROR_DAMAGED_FILE;

    ItemContent content;
    content.displayName.assign(body.substr(0, nameLength));
    if (content.displayName.find('\0') != std::string::npos)
        return VLIO_ERROR_DAMAGED_FILE;
    body.remove_prefix(nameLength);
    std::memcpy(content.security.data(), body.data(), VLIO_SECURITY_RECORD_SIZE);
    body.remove_prefix(VLIO_SECURITY_RECORD_SIZE);
    content.record.assign(body.begin(), body.begin() + kind.recordSize);
    body.remove_prefix(kind.recordSize);
    if (!DecodeSecrets(kind, body, secretCount, content))
        return VLIO_ERROR_DAMAGED_FILE;
    // Assigned only here, so a refused file leaves the caller's content as it was.
    out = std::move(content);
    return 0;
}

DWORD ReadItemFile(const ItemKind& kind, const std::string& hostPath, ItemContent& out)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the fstat check
    // then refuses it.
    const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return vl::kernel::ErrorFromErrno(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return VLIO_ERROR_FOREIGN_FILE;
    }
    // The spare byte shows growth: a file of 100 bytes at fstat gets a 101-byte buffer, so a byte
    // added since is read too and no longer fits the header's sizes.
    std::string bytes(std::min<size_t>(static_cast<size_t>(st.st_size), kMaxFileSize) + 1, '\0');
    size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Saved first because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            return vl::kernel::ErrorFromErrno(err);
        }
        if (n == 0)
            break;
        size += static_cast<size_t>(n);
    }
    ::close(fd);
    bytes.resize(size);
    return DecodeItem(kind, bytes, out);
}

} // namespace vlio
