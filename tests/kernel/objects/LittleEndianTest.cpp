/*
 * Writes a word and a dword at odd offsets and checks both the byte order and the values read
 * back.
 */
#include "kernel/LittleEndian.h"

#include <gtest/gtest.h>

TEST(LittleEndian, FieldsRoundTripAtAnyOffset)
{
    BYTE rec[9] = {};
    SetWord(rec, 1, 0xBEEF);
    SetDword(rec, 3, 0x12345678);
    // The low byte comes first: 0xBEEF fills bytes 1 and 2 as EF BE. Bytes 0, 7 and 8 stay zero,
    // so neither write spills over.
    const BYTE expected[9] = {0, 0xEF, 0xBE, 0x78, 0x56, 0x34, 0x12, 0, 0};
    EXPECT_EQ(0, memcmp(rec, expected, sizeof rec));
    EXPECT_EQ(GetWord(rec, 1), 0xBEEF);
    EXPECT_EQ(GetDword(rec, 3), 0x12345678u);
}
