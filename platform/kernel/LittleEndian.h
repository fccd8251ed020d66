// Field access in packed little-endian records, whatever the host's byte order.
#pragma once

#include "types.h"

// Reads and writes 16-bit and 32-bit fields byte by byte, lowest byte first, so an offset needs no
// alignment: bytes 34 12 read as 0x1234. Nothing is bounds-checked; the record must hold the whole
// field.
inline WORD GetWord(const void* rec, size_t offset)
{
    const BYTE* p = static_cast<const BYTE*>(rec) + offset;
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

inline DWORD GetDword(const void* rec, size_t offset)
{
    const BYTE* p = static_cast<const BYTE*>(rec) + offset;
    // Widened before shifting, so a high top byte does not land in an int's sign bit.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
           (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

inline void SetWord(void* rec, size_t offset, WORD value)
{
    BYTE* p = static_cast<BYTE*>(rec) + offset;
    p[0] = static_cast<BYTE>(value);
    p[1] = static_cast<BYTE>(value >> 8);
}

inline void SetDword(void* rec, size_t offset, DWORD value)
{
    BYTE* p = static_cast<BYTE*>(rec) + offset;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(value >> (8 * i));
}
