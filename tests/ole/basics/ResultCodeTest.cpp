/*
 * Checks that the HRESULT macros and the named constants agree on where severity, facility and
 * code are stored.
 */
#include "ole/ole.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultCode, SeverityBitDecidesSuccess)
{
    struct Case { HRESULT hr; bool succeeded; };
    // S_FALSE and the two codes with _S_ in their names are not zero but still succeed, so
    // comparing with S_OK is no substitute for SUCCEEDED.
    const Case kCases[] = {
        {S_OK, true}, {S_FALSE, true}, {DRAGDROP_S_DROP, true}, {DATA_S_SAMEFORMATETC, true},
        {E_FAIL, false}, {E_NOINTERFACE, false}, {E_UNEXPECTED, false}, {CO_E_NOTINITIALIZED, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(bool(SUCCEEDED(c.hr)), c.succeeded) << std::hex << c.hr;
        EXPECT_EQ(bool(FAILED(c.hr)), !c.succeeded) << std::hex << c.hr;
    }
}

TEST(ResultCode, MadeCodesMatchTheDocumentedValues)
{
    // The severity goes in bit 31, facility 7 in bits 16 and up, and the code at the bottom: 14
    // gives 0x8007000E.
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_WIN32, 14), E_OUTOFMEMORY);
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_WIN32, 87), E_INVALIDARG);
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x111), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(MAKE_HRESULT(SEVERITY_SUCCESS, FACILITY_ITF, 0x100), DRAGDROP_S_DROP);
    EXPECT_EQ(HRESULT_CODE(DV_E_TYMED), 0x69);
    EXPECT_EQ(HRESULT_FACILITY(E_INVALIDARG), FACILITY_WIN32);
    EXPECT_EQ(HRESULT_SEVERITY(E_POINTER), SEVERITY_ERROR);
}

} // namespace
