// What automation sees of modal windows: a record of each message box shown, and one
// answerer told of every modal dialog and message box once it is shown and waits.
#pragma once

#include "user/user.h"

#include <functional>
#include <string>
#include <vector>

namespace vl::user {

struct MessageBoxRecord {
    HWND box = nullptr;
    HWND owner = nullptr;    // the top-level window the box was owned by, or NULL
    std::string caption;
    std::string text;
    UINT type = 0;           // the MB_ flags it was shown with
    UINT icon = 0;           // the MB_ICON value, 0 for none
    std::vector<int> buttons;  // ids in the order shown (IDOK ... IDHELP)
    int answer = 0;          // the id the box returned; 0 while it is shown
};

// Every box shown by the process, in the order they were shown (oldest first); a box
// still waiting has answer 0.
std::vector<MessageBoxRecord> MessageBoxRecords();
void ClearMessageBoxRecords();

struct ModalShown {
    HWND window = nullptr;
    HWND owner = nullptr;                  // the window it disabled or is owned by, or NULL
    const MessageBoxRecord* box = nullptr; // set for a message box, NULL for a dialog
};

// Runs on the modal window's thread, inside its loop, once it is shown; it answers by
// acting on the window as a user would (posting WM_COMMAND IDx, typing ...) or leaves it
// alone. Returns the answerer it replaces; an empty one removes it.
using ModalAnswerer = std::function<void(const ModalShown& shown)>;
ModalAnswerer SetModalAnswerer(ModalAnswerer answerer);

// Every modal loop of a dialog-like window (dialogs, message boxes, property sheets) calls
// this once the window is shown and before the loop runs: the answerer is told from inside
// the loop, on the window's thread, so an answer acts on a window that already waits; not
// at all when `stillWaiting` no longer holds by then.
void AnnounceFromLoop(HWND window, std::function<bool()> stillWaiting);

// The record of `window` when it is a message box being shown, for the modal loop's
// announcement; NULL for any other window.
const MessageBoxRecord* ShownMessageBox(HWND window);

// How many times MessageBeep was called (message boxes with an icon beep when shown).
int MessageBeepCount();

} // namespace vl::user
