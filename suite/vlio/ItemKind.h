// The five item kinds as data: one engine serves them all, parameterised by this.
#pragma once

#include "vlio.h"

#include <string>
#include <vector>

namespace vlio {

enum class KindId : WORD { BeHost = 1, Callers = 2, CallHost = 3, Gateway = 4, OnlineService = 5 };

// A text field of the kind record that is a secret to be sent on: kept encrypted beside
// the record, blanked in it. `onlyIfByteAt`/`onlyIfValue`: the field exists only when the
// record byte at that offset has that value (a NASI password exists only for a NASI device).
struct SealedField {
    size_t offset;
    size_t size;
    size_t onlyIfByteAt = 0;
    int onlyIfValue = -1;  // -1: always
};

struct ItemKind {
    KindId id;
    const char* name;          // for messages of the tests and benchmarks only
    const char* extension;     // ".vbh" ...
    const char* newItemName;   // base of the names CreateFile(NULL) chooses
    size_t recordSize;
    std::vector<size_t> hashedFields;  // offsets of 129-byte password fields of the kind record
    std::vector<SealedField> sealedFields;

    // The kind record of a new item and of a template made when missing.
    std::vector<BYTE> DefaultRecord() const;
};

const ItemKind& KindOf(KindId id);

// The security record's item password: a 129-byte field at +0, kept as a hash.
constexpr size_t kPasswordFieldSize = 129;
constexpr size_t kSecurityPasswordOffset = 0;
// The caller record's log-in name, which the log-in index reads.
constexpr size_t kCallerLoginOffset = 16;
constexpr size_t kCallerLoginSize = 129;

// The template's file name stem; FindFirst/FindNext never report it.
constexpr const char* kTemplateStem = "_template";

} // namespace vlio
