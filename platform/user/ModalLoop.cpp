/*
 * Runs a nested message loop on the calling thread until its condition fails or a quit arrives.
 */
#include "user/ModalLoop.h"

namespace vl::user {

bool RunModalLoop(const std::function<bool()>& keepRunning, int filterCode,
                  const std::function<bool(MSG&)>& preTranslate)
{
    MSG msg;
    while (keepRunning()) {
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            // The exit code travels in wParam, so the enclosing loop receives the same one.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        if (CallMsgFilterA(&msg, filterCode))
            continue;
        if (preTranslate && preTranslate(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

} // namespace vl::user
