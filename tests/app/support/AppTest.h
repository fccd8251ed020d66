// Fixtures of the application tests: a program directory of the test's own (a copy of
// vlres loaded from it stands for the module that holds the code, so velmora.bin lives
// there and the dialogs come from it), and modal windows answered by a script of steps,
// one per window shown, with a log of what was shown.
#pragma once

#include "support/TempDir.h"

#include "afx/afxwin.h"
#include "user/ModalSeams.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vl::test {

class AppTest : public testing::Test {
protected:
    using Step = std::function<void(HWND)>;

    void SetUp() override
    {
        ::setenv("VL_SECRET_SCRYPT_LOG2N", "10", 1);
        const char* build = std::getenv("VL_PROG_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "vlres.dll", m_dir.Path() / "vlres.dll");
        m_module = LoadLibraryA((m_dir / "vlres.dll").c_str());
        ASSERT_NE(m_module, nullptr);
        AFX_MODULE_STATE* state = AfxGetModuleState();
        m_oldInstance = std::exchange(state->m_hCurrentInstanceHandle, m_module);
        m_oldResources = std::exchange(state->m_hCurrentResourceHandle, nullptr);
        vl::user::ClearMessageBoxRecords();
        vl::user::SetModalAnswerer([this](const vl::user::ModalShown& shown) { Answer(shown); });
    }

    void TearDown() override
    {
        vl::user::SetModalAnswerer({});
        AFX_MODULE_STATE* state = AfxGetModuleState();
        state->m_hCurrentInstanceHandle = m_oldInstance;
        state->m_hCurrentResourceHandle = m_oldResources;
        if (m_module)
            FreeLibrary(m_module);
        EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps never ran";
    }

    // The next modal window shown gets `step`.
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // Lines "box <caption>: <text>" and "dialog <caption>", in the order shown.
    std::vector<std::string> TakeShown() { return std::exchange(m_shown, {}); }

    static void Command(HWND window, int id)
    {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
    }
    static Step Press(int id)
    {
        return [id](HWND window) { Command(window, id); };
    }
    static std::string Text(HWND window, int id)
    {
        char text[400] = {};
        GetDlgItemTextA(window, id, text, sizeof text);
        return text;
    }

    std::filesystem::path RecordFile() const { return m_dir.Path() / "velmora.bin"; }
    std::string ReadRecord() const
    {
        std::ifstream in(RecordFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteRecord(const std::string& bytes) const
    {
        std::ofstream(RecordFile(), std::ios::binary) << bytes;
    }

    static constexpr const char* kAppName = "Velmora Test";
    TempDir m_dir;
    CWinApp m_app{kAppName};  // the caption of the program's boxes

private:
    void Answer(const vl::user::ModalShown& shown)
    {
        char caption[200] = {};
        GetWindowTextA(shown.window, caption, sizeof caption);
        m_shown.push_back(shown.box ? "box " + shown.box->caption + ": " + shown.box->text
                                    : std::string("dialog ") + caption);
        if (m_steps.empty()) {
            ADD_FAILURE() << "nothing to answer " << m_shown.back();
            Command(shown.window, IDCANCEL);
            return;
        }
        const Step step = m_steps.front();
        m_steps.pop_front();
        step(shown.window);
    }

    HMODULE m_module = nullptr;
    HINSTANCE m_oldInstance = nullptr;
    HINSTANCE m_oldResources = nullptr;
    std::deque<Step> m_steps;
    std::vector<std::string> m_shown;
};

} // namespace vl::test
