// A private Windows directory (so WIN.INI starts as the layer makes it) and spool
// directory for each test.
#pragma once

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include "gdi/gdi.h"
#include "kernel/profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace test {

class PrintTest : public ::testing::Test {
protected:
    std::string Spooled(const std::string& name) const
    {
        std::ifstream in(m_spool + "/" + name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(m_spool + "/" + name); }
    static HDC TextPrinter(const DEVMODEA* mode = nullptr) { return CreateDCA("TEXTPRN", "Text Printer", "LPT1:", mode); }

    vl::test::TempDir m_dirs;
    std::string m_spool = m_dirs / "spool";
    vl::test::ScopedEnv m_windir{"VL_WINDIR", (m_dirs / "windows").c_str()};
    vl::test::ScopedEnv m_spoolDir{"VL_SPOOL_DIR", m_spool.c_str()};
};

} // namespace test
