// The error box: the text of code -N is string N; a caller's text and a fault location
// follow it, cut to what the box holds.
#include "CommonApp.h"
#include "ErrorText.h"
#include "vlcomm32.h"
#include "vlstrings.h"

#include "kernel/modules.h"
#include "kernel/text.h"
#include "user/msgbox.h"

namespace {

constexpr size_t kMessageMax = 255;
constexpr int kCaptionSize = 60;

void AppendCut(std::string& message, const std::string& tail)
{
    // A message of 250 characters takes 5 more. The min keeps the unsigned subtraction from
    // wrapping if the message is already over the limit.
    message.append(tail, 0, kMessageMax - std::min(kMessageMax, message.size()));
}

} // namespace

namespace vlcomm {

ErrorText BuildErrorText(HINSTANCE messages, int code, int severity, DWORD extra, LPCSTR text)
{
    // The captions are looked up in this same module, so a caller's own message library needs the
    // caption strings too, or the fallback caption is shown.
    messages = ResourcesOr(messages);
    ErrorText built;
    char buffer[kMessageMax + 1] = {};
    // Code -46 gives string 46. Widening before the negation matters for the lowest int, which has
    // no positive counterpart.
    const UINT id = static_cast<UINT>(-static_cast<long long>(code));
    built.message = LoadStringA(messages, id, buffer, sizeof buffer) > 0 ? buffer : "Error loading error message";
    if (text)
        AppendCut(built.message, text);
    if (extra) {
        char location[32];
        // The high word comes first: 0x00030010 is shown as 3-16 on a new line.
        wsprintfA(location, "\n%u-%u ", static_cast<unsigned>(HIWORD(extra)), static_cast<unsigned>(LOWORD(extra)));
        AppendCut(built.message, location);
    }

    // A severity outside 1-3 is shown as an error.
    built.severity = severity;
    // These defaults serve errors and unknown severities; a severe error changes only the caption
    // and keeps the same icon.
    UINT captionId = IDS_CAPTION_ERROR;
    built.style = MB_OK | MB_TASKMODAL | MB_ICONHAND;
    if (severity == VLSEV_WARNING) {
        captionId = IDS_CAPTION_WARNING;
        built.style = MB_OK | MB_TASKMODAL | MB_ICONEXCLAMATION;
    } else if (severity == VLSEV_SEVERE) {
        captionId = IDS_CAPTION_SEVERE;
    }
    char caption[kCaptionSize] = {};
    built.caption = LoadStringA(messages, captionId, caption, sizeof caption) > 0 ? caption : "Error loading caption";
    return built;
}

} // namespace vlcomm

extern "C" int WINAPI DspErr(HWND owner, int code, int severity, DWORD extra, LPCSTR text)
{
    return DspErrEx(nullptr, owner, code, severity, extra, text);
}

extern "C" int WINAPI DspErrEx(HINSTANCE messages, HWND owner, int code, int severity, DWORD extra, LPCSTR text)
{
    MessageBeep(0);
    const vlcomm::ErrorText built = vlcomm::BuildErrorText(messages, code, severity, extra, text);
    MessageBoxA(owner, built.message.c_str(), built.caption.c_str(), built.style);
    // Handing the code back lets a caller show an error and return it in one statement.
    return code;
}

extern "C" int WINAPI MsgDsp(HWND owner, UINT stringId, UINT boxStyle)
{
    char text[255] = {};
    // The -1 differs from both the button ids and the 0 for failure that MessageBoxA returns.
    if (GetString(stringId, text, sizeof text) != 1)
        return -1;
    return MessageBoxA(owner, text, "Velmora", boxStyle);
}
