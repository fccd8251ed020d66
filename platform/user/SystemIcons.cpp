#include "user/icons.h"

#include "user/MessageBoxIcons.h"
#include "user/msgbox.h"

#include "kernel/errors.h"


HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    UINT style = 0;
    if (!instance && name == IDI_HAND)
        style = MB_ICONHAND;
    else if (!instance && name == IDI_QUESTION)
        style = MB_ICONQUESTION;
    else if (!instance && name == IDI_EXCLAMATION)
        style = MB_ICONEXCLAMATION;
    else if (!instance && name == IDI_ASTERISK)
        style = MB_ICONASTERISK;
    HICON icon = style ? vl::user::MessageBoxIcon(style) : nullptr;
    if (!icon)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return icon;
}
