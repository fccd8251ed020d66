/*
 * Keeps one string for the whole process behind a mutex; reading returns a copy made under the
 * lock, so callers hold no reference to the shared text.
 */
#include "user/controls/ClipboardText.h"

#include <mutex>

namespace vl::user {

namespace {

struct TextClipboard {
    std::mutex lock;
    std::string text;  // guarded by lock
};

TextClipboard& Board()
{
    static auto* board = new TextClipboard;
    return *board;
}

} // namespace

std::string ClipboardText()
{
    std::lock_guard<std::mutex> guard(Board().lock);
    return Board().text;
}

void SetClipboardText(std::string text)
{
    std::lock_guard<std::mutex> guard(Board().lock);
    Board().text = std::move(text);
}

} // namespace vl::user
