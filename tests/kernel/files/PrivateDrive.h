// A private C: drive for one test: VL_DRIVE_C names a temp directory, which is also the
// current directory while the test runs.
#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vl::test {

class PrivateDrive : public testing::Test {
protected:
    void SetUp() override
    {
        m_savedCwd = std::filesystem::current_path();
        for (const char* var : kRestored) {
            const char* value = std::getenv(var);
            m_savedEnv.emplace_back(var, value ? std::optional<std::string>(value) : std::nullopt);
        }
        m_root = std::filesystem::canonical(m_dir.Path()).string();
        ::setenv("VL_DRIVE_C", m_root.c_str(), 1);
        std::filesystem::current_path(m_root);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_savedCwd);
        for (const auto& [var, value] : m_savedEnv) {
            if (value)
                ::setenv(var.c_str(), value->c_str(), 1);
            else
                ::unsetenv(var.c_str());
        }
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
    // What a test may change in the environment, put back afterwards.
    static constexpr const char* kRestored[] = {"VL_DRIVE_C", "VL_DRIVE_D", "VL_DRIVE_R", "VL_DRIVE_M",
                                                 "VL_WINDIR",  "TMPDIR"};
    std::filesystem::path m_savedCwd;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_savedEnv;
};

} // namespace vl::test
