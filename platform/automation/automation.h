// The automation area: the script language, its runner and the interface the window
// manager implements for it.
#pragma once

#include "AnswerBook.h"
#include "Keys.h"
#include "Script.h"
#include "ScriptClock.h"
#include "ScriptEnvironment.h"
#include "ScriptLog.h"
#include "ScriptRunner.h"
#include "ScriptStartup.h"
#include "ScriptTarget.h"
#include "Selector.h"
#include "WindowDump.h"
#include "WindowSearch.h"
#include "WindowTarget.h"
