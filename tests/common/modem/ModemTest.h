// Helpers of the modem tests: the strings of a record and a configuration of the test's own.
#pragma once

#include "common/support/CommonTest.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "vlcfgmgr.h"
#include "vlcomm32.h"

#include "kernel/kernel.h"

#include <cstring>
#include <string>
#include <vector>

namespace vl::test {

// The bytes of a moveable block, which is freed.
inline std::vector<BYTE> TakeBlock(HGLOBAL block)
{
    std::vector<BYTE> bytes;
    if (!block)
        return bytes;
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    bytes.assign(data, data + GlobalSize(block));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

// The NUL-terminated strings after the head, up to the end of the record.
inline std::vector<std::string> CommandStrings(const std::vector<BYTE>& record)
{
    std::vector<std::string> strings;
    size_t at = VLCFG_MODEM_HEAD;
    while (at < record.size()) {
        const auto* text = reinterpret_cast<const char*>(record.data() + at);
        const size_t length = ::strnlen(text, record.size() - at);
        strings.emplace_back(text, length);
        at += length + 1;
    }
    return strings;
}

inline std::string NameField(const std::vector<BYTE>& record)
{
    const auto* text = reinterpret_cast<const char*>(record.data());
    return std::string(text, ::strnlen(text, VLCFG_MODEM_NAME_SIZE));
}

inline std::string Res(UINT id)
{
    char text[300] = {};
    LoadStringA(GetResourceInstance(), id, text, sizeof text);
    return text;
}

// Message boxes answered, and an options file of the test's own.
class ModemTest : public CommonTest {
protected:
    bool FileIsOpen() const
    {
        std::vector<BYTE> buffer(1024);
        return ModemGetFirst(buffer.data(), 1024, VLCFG_KEY_NAME) != VLCFG_E_NOT_OPEN;
    }

    TempDir m_config;
    ScopedEnv m_configHome {"XDG_CONFIG_HOME", m_config.Path().c_str()};
};

} // namespace vl::test
