// A key of its own for each test, and short forms of the calls the tests repeat.
#pragma once

#include "kernel/registry.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace vl::test {

inline HKEY CreateKey(HKEY parent, const std::string& path, REGSAM access = KEY_ALL_ACCESS)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                              nullptr, &key, nullptr), ERROR_SUCCESS) << path;
    return key;
}

inline HKEY OpenKey(HKEY parent, const std::string& path, REGSAM access = KEY_ALL_ACCESS)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(parent, path.c_str(), 0, access, &key), ERROR_SUCCESS) << path;
    return key;
}

inline LONG SetString(HKEY key, const char* name, const std::string& text)
{
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
}

// The value's bytes, or "<error N>" when it cannot be read. Another process may make the
// value longer between learning its size and reading it; then it asks again.
inline std::string QueryBytes(HKEY key, const char* name, DWORD* type = nullptr)
{
    std::string data;
    LONG err = ERROR_MORE_DATA;
    DWORD size = 0;
    while (err == ERROR_MORE_DATA) {
        data.resize(size);
        err = RegQueryValueExA(key, name, nullptr, type, size ? reinterpret_cast<BYTE*>(data.data()) : nullptr,
                               &size);
        if (err == ERROR_SUCCESS && size > data.size())
            err = ERROR_MORE_DATA;  // the size alone was asked for
    }
    return err == ERROR_SUCCESS ? data.substr(0, size) : "<error " + std::to_string(err) + ">";
}

// Each test works below HKCU\Software\Tests\<its name>, opened as Key().
class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::string("Software\\Tests\\") +
                 testing::UnitTest::GetInstance()->current_test_info()->name();
        m_key = CreateKey(HKEY_CURRENT_USER, m_path);
        ASSERT_NE(m_key, nullptr);
    }
    void TearDown() override { RegCloseKey(m_key); }

    HKEY Key() const { return m_key; }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    HKEY m_key = nullptr;
};

} // namespace vl::test
