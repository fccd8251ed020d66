// WINVL32's profile as the test's own registry holds it: one number set under a section,
// as the program would find it at its next start.
#pragma once

#include "kernel/registry.h"

#include <string>

#include <gtest/gtest.h>

namespace vl::test {

inline void SetProfileValue(const char* section, const char* name, DWORD value)
{
    HKEY hKey = nullptr;
    const std::string key = std::string("Software\\Velmora\\WINVL32\\") + section;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

} // namespace vl::test
