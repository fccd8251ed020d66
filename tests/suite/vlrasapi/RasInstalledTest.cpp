// Without a dial-up phonebook the main program must find dial-up networking absent.
#include "kernel/modules.h"
#include "vlrasapi.h"

#include <gtest/gtest.h>

namespace vl::test {
namespace {

TEST(RasInstalledTest, AbsentWithoutAPhonebook)
{
    EXPECT_FALSE(RASIsInstalled());
    // The main program finds it under its module name.
    EXPECT_NE(GetModuleHandleA("VLRASAPI.DLL"), nullptr);
}

} // namespace
} // namespace vl::test
