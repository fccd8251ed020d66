// The kernel area of the platform layer: everything system code calls that is not a window.
#pragma once

#include "types.h"
#include "errors.h"
#include "handles.h"
#include "LittleEndian.h"
#include "sync.h"
#include "mmtimer.h"
#include "system.h"
#include "text.h"
#include "globalmem.h"
#include "registry.h"
#include "files.h"
#include "profile.h"
#include "modules.h"
#include "process.h"
#include "services.h"
