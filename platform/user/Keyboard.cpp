// The keyboard layout the layer assumes (US): characters of keys, for TranslateMessage
// and for typing text.
#include "user/Input.h"

#include "user/Queue.h"

#include <cstring>

namespace vl::user {

namespace {

struct KeyChars {
    // The character without Shift; KeyForChar prefers it when both are the same, so typing a space
    // asks for no Shift.
    UINT vk;
    char plain;
    char shifted;
};

// Searched front to back by CharOf for a key and by KeyForChar for a character, so a character
// listed twice goes to its first entry: '+' gives VK_OEM_PLUS with Shift, not VK_ADD.
constexpr KeyChars kPunctuation[] = {
    {VK_SPACE, ' ', ' '},       {VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'},
    {VK_OEM_COMMA, ',', '<'},   {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PERIOD, '.', '>'},
    {VK_OEM_2, '/', '?'},       {VK_OEM_3, '`', '~'},      {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'},      {VK_OEM_6, ']', '}'},      {VK_OEM_7, '\'', '"'},
    {VK_MULTIPLY, '*', '*'},    {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'},
    {VK_DECIMAL, '.', '.'},     {VK_DIVIDE, '/', '/'},     {VK_RETURN, '\r', '\r'},
    {VK_BACK, '\b', '\b'},      {VK_TAB, '\t', '\t'},      {VK_ESCAPE, '\x1b', '\x1b'},
};
// Indexed by digit, so the order is fixed: '$' stands at 4, which makes it Shift+4, and KeyForChar
// turns the index back into the key.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// The character of a key, 0 for none.
char CharOf(UINT vk, bool shift, bool caps, bool ctrl)
{
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives the control codes 1 to 26, so Ctrl+C is 67 - 65 + 1 = 3.
        if (ctrl)
            return static_cast<char>(vk - 'A' + 1);
        // Caps Lock and Shift cancel each other out, and Caps Lock counts for letters alone.
        return static_cast<char>((shift != caps) ? vk : vk - 'A' + 'a');
    }
    // Past the letters, Ctrl leaves no character, so TranslateMessage queues nothing for
    // Ctrl+Enter or Ctrl+1.
    if (ctrl)
        return 0;
    if (vk >= '0' && vk <= '9')
        return shift ? kShiftedDigits[vk - '0'] : static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return static_cast<char>('0' + (vk - VK_NUMPAD0));
    for (const KeyChars& k : kPunctuation) {
        if (k.vk == vk)
            return shift ? k.shifted : k.plain;
    }
    return 0;
}

} // namespace

bool KeyForChar(char character, UINT* virtualKey, bool* shift)
{
    const unsigned char c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z')
        return *virtualKey = c - 'a' + 'A', *shift = false, true;
    if (c >= 'A' && c <= 'Z')
        return *virtualKey = c, *shift = true, true;
    if (c >= '0' && c <= '9')
        return *virtualKey = c, *shift = false, true;
    // strchr also finds the terminator, so without the test of c a zero character would come back
    // as a key past '9'.
    if (const char* at = std::strchr(kShiftedDigits, character); at && c)
        return *virtualKey = static_cast<UINT>('0' + (at - kShiftedDigits)), *shift = true, true;
    // Main-keyboard keys first: the numeric pad repeats some of their characters.
    for (const KeyChars& k : kPunctuation) {
        if (k.plain == character || k.shifted == character) {
            *virtualKey = k.vk;
            *shift = k.plain != character;
            return true;
        }
    }
    // Both outputs are left as they were.
    return false;
}

} // namespace vl::user

using namespace vl::user;

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    Queue& queue = CurrentQueue();
    Guard guard(Lock());
    // Bit 0x80 says the key is held; for Caps Lock, bit 0x01 says it is switched on.
    const bool shift = queue.keys[VK_SHIFT] & 0x80;
    const bool ctrl = queue.keys[VK_CONTROL] & 0x80;
    const bool caps = queue.keys[VK_CAPITAL] & 0x01;
    const char c = CharOf(static_cast<UINT>(msg->wParam), shift, caps, ctrl);
    if (!c)
        return FALSE;
    // Copying the key message keeps its window, time and point for the character.
    MSG chr = *msg;
    chr.message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    chr.wParam = static_cast<unsigned char>(c);
    // The character is the next message the thread takes.
    queue.posted.push_front(chr);
    Wake(queue, QS_POSTMESSAGE);
    return TRUE;
}
