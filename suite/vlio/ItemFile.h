// The item file format, version 1 (little-endian):
//
//   +0   8 bytes  magic "VLITEM\r\n"
//   +8   WORD     format version (1)
//   +10  WORD     kind (KindId)
//   +12  WORD     length of the display name (0 to 260)
//   +14  WORD     number of sealed secrets
//   +16  DWORD    size of the security record (144)
//   +20  DWORD    size of the kind record (the kind's size)
//   +24  DWORD    size of the sealed-secrets section
//   +28  DWORD    CRC-32 of everything after this header
//   +32           display name (no terminator), security record, kind record byte for
//                 byte, then the sealed secrets: for each, DWORD record offset, WORD
//                 field size, WORD length, the sealed bytes.
//
// A file is taken whole or not at all: any size that does not add up, a checksum that
// does not match or a secret that names no secret field of the kind refuses it.
#pragma once

#include "ItemKind.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vlio {

struct SealedSecret {
    size_t offset;  // of the field in the kind record
    std::vector<unsigned char> sealed;
};

struct ItemContent {
    std::string displayName;
    std::array<BYTE, VLIO_SECURITY_RECORD_SIZE> security{};
    std::vector<BYTE> record;  // the kind record as stored: secret fields blanked
    std::vector<SealedSecret> secrets;
};

constexpr DWORD kFormatVersion = 1;
constexpr size_t kMaxDisplayName = 260;

std::string EncodeItem(const ItemKind& kind, const ItemContent& content);

// 0, or VLIO_ERROR_FOREIGN_FILE, VLIO_ERROR_UNKNOWN_VERSION, VLIO_ERROR_DAMAGED_FILE.
DWORD DecodeItem(const ItemKind& kind, std::string_view bytes, ItemContent& out);

// Reads and decodes a regular file; anything else (a directory, a device) is foreign.
DWORD ReadItemFile(const ItemKind& kind, const std::string& hostPath, ItemContent& out);

} // namespace vlio
