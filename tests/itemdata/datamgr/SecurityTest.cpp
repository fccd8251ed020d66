// The security record's attribute bits and the caller's drive-security block.
#include "itemdata/CallerDataMgr.h"
#include "itemdata/SecurityAttributesMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Security, ModifyBitsAlwaysMarksTheRecord)
{
    // Setting is an OR, 0x05 | 0x02 = 0x07; clearing removes the mask's bits, 0x0F without 0x04 =
    // 0x0B.
    struct Case { DWORD bits, mask; BOOL set; DWORD result; };
    const Case kCases[] = {
        {0x05, 0x02, TRUE, 0x07},
        {0x05, 0x02, FALSE, 0x05},   // nothing to clear, still marked
        {0x0F, 0x04, FALSE, 0x0B},
        {0x00, 0x08, TRUE, 0x08},
    };
    for (const Case& c : kCases) {
        std::vector<BYTE> rec(kSecurityRecordSize, 0x99);
        // The attributes take bytes 132 to 135, so the fill at 131 and 136 shows whether a write
        // strays to either side.
        SetDword(rec.data(), 132, c.bits);
        CSecurityAttributesMgr mgr(rec.data(), TRUE);
        EXPECT_EQ(mgr.ModifyBits(c.mask, c.set), 1);
        EXPECT_EQ(GetDword(rec.data(), 132), c.result) << c.bits << " " << c.mask;
        EXPECT_TRUE(mgr.IsModified());
        EXPECT_EQ(rec[131], 0x99);
        EXPECT_EQ(rec[136], 0x99);
    }
}

TEST(Security, PasswordStoredWithinItsField)
{
    std::vector<BYTE> rec(kSecurityRecordSize, 0x99);
    CSecurityAttributesMgr mgr(rec.data(), TRUE);
    const std::string longText(200, 'p');
    // The field starts at offset 0. Of the 200 characters 128 are kept, the terminator goes to
    // byte 128, and byte 129 keeps its fill.
    EXPECT_TRUE(mgr.CopyToMember(reinterpret_cast<char*>(rec.data()), longText.c_str(), kSecPasswordSize));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rec.data())), std::string(128, 'p'));
    EXPECT_EQ(rec[129], 0x99);
}

TEST(Security, CopyOfTheDriveSecurityMarksTheCaller)
{
    std::vector<BYTE> rec(kCallerRecordSize);
    CCallerDataMgr caller(rec.data(), TRUE);
    // The copy stands over the same block and keeps the link to the caller, so an edit through it
    // changes the caller's record and marks it. It points into rec and must not be used after rec
    // is gone.
    CDriveSecurityDataMgr* copy = new CDriveSecurityDataMgr(*caller.GetDriveSecurity());

    EXPECT_EQ(copy->GetBlock(), rec.data() + 955);
    copy->GetBlock()[0] = 1;
    copy->SetModified(TRUE);
    EXPECT_TRUE(caller.IsModified());
    delete copy;
}

} // namespace
