// A private C: drive for one test: VL_DRIVE_C names a temp directory, which is also the
// current directory while the test runs.
#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vl::test {

class PrivateDrive : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedCwd = std::filesystem::current_path();
        m_root = std::filesystem::canonical(m_dir.Path()).string();
        ::setenv("VL_DRIVE_C", m_root.c_str(), 1);
        std::filesystem::current_path(m_root);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_savedCwd);
        for (const char* var : {"VL_DRIVE_C", "VL_DRIVE_D", "VL_DRIVE_R", "VL_DRIVE_M"})
            ::unsetenv(var);
    }

    // The host path of `relative` below the drive's root.
    std::string Host(const std::string& relative) const { return m_root + "/" + relative; }

    void MakeFile(const std::string& relative, const std::string& content = "")
    {
        std::filesystem::create_directories(std::filesystem::path(Host(relative)).parent_path());
        std::ofstream(Host(relative), std::ios::binary) << content;
    }
    void MakeDir(const std::string& relative) { std::filesystem::create_directories(Host(relative)); }

    std::string Read(const std::string& relative) const
    {
        std::ifstream in(Host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir m_dir;
    std::string m_root;

private:
    std::filesystem::path m_savedCwd;
};

} // namespace vl::test
