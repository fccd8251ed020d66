// The object-model area of the platform layer: ids and results, the root interfaces,
// the runtime, data objects and drag and drop.
#pragma once

#include "hresults.h"
#include "guids.h"
#include "unknown.h"
#include "com.h"
#include "dataobject.h"
#include "dragdrop.h"
#include "oleclipboard.h"
