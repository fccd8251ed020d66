// Runs a stand-in's modal dialog on the test's thread while a second thread acts on it
// through the automation target, as a script would.
#pragma once

#include "automation/Keys.h"
#include "automation/WindowTarget.h"
#include "user/user.h"

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace vl::test {

class ModalDriver {
public:
    // `run` shows the dialog captioned `caption`; `drive` gets it once it waits for input.
    template <class Run>
    auto Drive(const char* caption, Run run, const std::function<void(HWND)>& drive)
    {
        std::thread driver([&] {
            HWND dialog = nullptr;
            for (int i = 0; i < 500 && !(dialog = FindWindowA(nullptr, caption)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_NE(dialog, nullptr) << caption << " never showed";
            target.WaitIdle();
            drive(dialog);
        });
        const auto result = run();
        driver.join();
        return result;
    }

    void Click(HWND dialog, int control)
    {
        ASSERT_TRUE(target.Click(GetDlgItem(dialog, control), {}).Ok()) << "control " << control;
        target.WaitIdle();
    }

    void Press(HWND window, const char* key)
    {
        const auto stroke = automation::ParseKeyStroke(key);
        ASSERT_TRUE(stroke);
        ASSERT_TRUE(target.PressKeys(window, {*stroke}).Ok()) << key;
        target.WaitIdle();
    }

    automation::WindowTarget target;
};

} // namespace vl::test
