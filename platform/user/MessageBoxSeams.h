// What the automation layer sees of message boxes: a record of each box shown, and an
// answerer that chooses a button for boxes as they appear.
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
    UINT icon = 0;           // the MB_ICON value, 0 for none
    std::vector<int> buttons;  // ids in the order shown (IDOK ... IDHELP)
    int answer = 0;          // the id the box returned; 0 while it is shown
};

// Every box shown by the process, in the order they ended (oldest first).
std::vector<MessageBoxRecord> MessageBoxRecords();
void ClearMessageBoxRecords();

// Runs on the box's thread once the box is shown, with the box's record; it answers by
// acting on the box as a user would (posting WM_COMMAND IDx, pressing a key ...) or leaves
// it alone. Returns the answerer it replaces; an empty one removes it.
using MessageBoxAnswerer = std::function<void(const MessageBoxRecord& shown)>;
MessageBoxAnswerer SetMessageBoxAnswerer(MessageBoxAnswerer answerer);

// How many times MessageBeep was called (message boxes with an icon beep when shown).
int MessageBeepCount();

} // namespace vl::user
