// The text a control asks its owner for when it needs it (list view items, tooltips).
#pragma once

#include "kernel/types.h"

#define LPSTR_TEXTCALLBACKA ((LPSTR)(INT_PTR)-1)
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKA
