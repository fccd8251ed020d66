#include "user/ModalSeams.h"

#include "user/ModalLoop.h"

#include <mutex>

namespace vl::user {

namespace {

// Shared by every thread that runs a modal loop; the answerer is copied out so it runs
// outside the lock (it may show windows itself).
struct AnswererSlot {
    std::mutex lock;
    ModalAnswerer answerer;
};

AnswererSlot& TheSlot()
{
    static auto* slot = new AnswererSlot;
    return *slot;
}

} // namespace

ModalAnswerer SetModalAnswerer(ModalAnswerer answerer)
{
    AnswererSlot& slot = TheSlot();
    std::lock_guard<std::mutex> guard(slot.lock);
    std::swap(slot.answerer, answerer);
    return answerer;
}

void AnnounceFromLoop(HWND window, std::function<bool()> stillWaiting)
{
    RunOnWindowThread(window, [window, stillWaiting = std::move(stillWaiting)] {
        if (!stillWaiting() || !IsWindow(window))
            return;
        ModalAnswerer answerer;
        {
            AnswererSlot& slot = TheSlot();
            std::lock_guard<std::mutex> guard(slot.lock);
            answerer = slot.answerer;
        }
        if (answerer)
            answerer({window, GetWindow(window, GW_OWNER), ShownMessageBox(window)});
    });
}

} // namespace vl::user
