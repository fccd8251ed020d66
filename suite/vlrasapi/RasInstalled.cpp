#include "vlrasapi.h"

// Dial-up networking has no phonebook on this system yet, so the main program keeps its
// dial-up view disabled.
BOOL WINAPI RASIsInstalled()
{
    return FALSE;
}
