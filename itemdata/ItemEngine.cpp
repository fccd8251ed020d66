/*
 * Fills one table per item kind with the engine's functions for that kind. The macro pastes the
 * prefix onto each operation name, so Gateway_ gives Gateway_RegisterClient, Gateway_FindFirst and
 * so on. Entries meet their fields by position: swapping two of the same type, such as
 * GetSecPrompt and GetErrorMsgs, compiles and silently calls the wrong function.
 */
#include "ItemEngine.h"

// The table of one family, in the order of ITEMENGINE.
#define VL_ITEM_ENGINE(family)                                                                          \
    {                                                                                                   \
        family##RegisterClient, family##UnregisterClient, family##GetPromptParent,                      \
            family##SetPromptParent, family##GetSecPrompt, family##SetSecPrompt, family##GetErrorMsgs,  \
            family##SetErrorMsgs, family##GetAutoRename, family##SetAutoRename, family##GetLastError,   \
            family##SetDirectory, family##GetDirectory, family##GetTemplateFileName, family##FindFirst, \
            family##FindNext, family##CloneFile, family##CopyFile, family##RenameFile,                  \
            family##DeleteFile, family##OpenFile, family##CloseFile, family##GetRecInfo,                \
            family##CreateFile, family##IsLFNSystem, family##ReadFile, family##LoadFile,                \
            family##WriteFile, family##GetSecInfo, family##SetSecInfo,                                  \
    }

// The extern declarations in the header give these const objects external linkage; without them
// each would be private to this source file.
const ITEMENGINE g_beHostEngine = VL_ITEM_ENGINE(BeHost_);
const ITEMENGINE g_callersEngine = VL_ITEM_ENGINE(Callers_);
const ITEMENGINE g_callHostEngine = VL_ITEM_ENGINE(CallHost_);
const ITEMENGINE g_gatewayEngine = VL_ITEM_ENGINE(Gateway_);
const ITEMENGINE g_onlineServiceEngine = VL_ITEM_ENGINE(OnlSvc_);
