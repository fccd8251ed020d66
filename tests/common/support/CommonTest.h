// Fixtures of the common library's tests: message boxes answered at once and recorded,
// and a copy of VLCOMM32 in a program directory of the test's own.
#pragma once

#include "support/TempDir.h"

#include "kernel/modules.h"
#include "user/MessageBoxSeams.h"
#include "user/user.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vl::test {

// Every box is answered as soon as it shows: with `answer`, or its first button when it
// has no such button.
class CommonTest : public testing::Test {
protected:
    void SetUp() override
    {
        vl::user::ClearMessageBoxRecords();
        AnswerBoxesWith(IDOK);
    }
    void TearDown() override { vl::user::SetMessageBoxAnswerer({}); }

    static void AnswerBoxesWith(int answer)
    {
        vl::user::SetMessageBoxAnswerer([answer](const vl::user::MessageBoxRecord& shown) {
            const bool has = std::find(shown.buttons.begin(), shown.buttons.end(), answer) != shown.buttons.end();
            const int id = has || shown.buttons.empty() ? answer : shown.buttons[0];
            PostMessageA(shown.box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        });
    }
    static std::vector<vl::user::MessageBoxRecord> Boxes() { return vl::user::MessageBoxRecords(); }
};

// The build's program directory, where the linked VLCOMM32 and vlres are.
inline std::filesystem::path BuildProgramDir()
{
    const char* dir = std::getenv("VL_PROG_DIR");
    return dir ? dir : "";
}

// A program directory of its own holding a copy of VLCOMM32 (and of vlres when asked),
// loaded by full path: a second instance of the library beside the linked one.
class CommonCopy {
public:
    explicit CommonCopy(bool withResources)
    {
        for (const char* name : {"VLCOMM32.DLL", "vlres.dll"}) {
            if (withResources || std::string(name) != "vlres.dll")
                std::filesystem::copy_file(BuildProgramDir() / name, m_dir.Path() / name);
        }
        m_module = LoadLibraryA((m_dir / "VLCOMM32.DLL").c_str());
    }
    ~CommonCopy()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    CommonCopy(const CommonCopy&) = delete;
    CommonCopy& operator=(const CommonCopy&) = delete;

    HMODULE Module() const { return m_module; }
    const std::filesystem::path& Dir() const { return m_dir.Path(); }
    // An export of the copy, as `T`.
    template <typename T>
    T Proc(const char* name) const
    {
        return reinterpret_cast<T>(GetProcAddress(m_module, name));
    }

private:
    TempDir m_dir;
    HMODULE m_module = nullptr;
};

} // namespace vl::test
