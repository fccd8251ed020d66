// The converter says there is nothing to convert and converts nothing.
#include "suite/support/ModalDriver.h"
#include "user/Clock.h"
#include "vlconvrt.h"

namespace vl::test {
namespace {

TEST(ConvertTest, SaysThereIsNothingToConvertUntilClosed)
{
    user::Clock::UseVirtual();
    ModalDriver driver;
    // Either key must close the dialog with the same result.
    for (const char* key : {"Enter", "Esc"}) {
        std::string said;
        // Convert blocks this thread until the dialog closes, while the second lambda runs on the
        // driver's thread. Drive joins that thread before it returns, so `said` can be read here
        // without a lock.
        const int converted = driver.Drive("Convert Configuration Files", [] { return Convert(nullptr); },
                                           [&](HWND dialog) {
                                               // The text is gathered from all direct children, so
                                               // no control identifier is assumed. It must be read
                                               // before the key is pressed, because that closes the
                                               // dialog.
                                               for (HWND child = GetWindow(dialog, GW_CHILD); child;
                                                    child = GetWindow(child, GW_HWNDNEXT)) {
                                                   char text[256] = {};
                                                   GetWindowTextA(child, text, sizeof text);
                                                   said += text;
                                               }
                                               driver.Press(dialog, key);
                                           });
        EXPECT_EQ(converted, 0) << key;
        EXPECT_NE(said.find("nothing to convert"), std::string::npos) << said;
    }
}

} // namespace
} // namespace vl::test
