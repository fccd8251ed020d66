// The fixture of window tests: the recording class, the virtual clock, an empty queue at
// the start and none of the thread's windows left at the end.
#pragma once

#include "user/support/Recorder.h"

#include "user/Clock.h"

#include <gtest/gtest.h>

namespace test {

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        vl::user::Clock::UseVirtual();
        Recorder::Register("Recorder");
        Recorder::Get().Reset();
        Pump();
    }
    void TearDown() override { DestroyThreadWindows(); }
};

} // namespace test
