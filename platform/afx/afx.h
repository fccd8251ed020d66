// The application framework: what system code includes to derive from it.
#pragma once

#include "kernel/kernel.h"

#include "AfxDefs.h"
#include "Diagnostics.h"
#include "Memory.h"
#include "ModuleState.h"
#include "Object.h"
#include "Exceptions.h"
#include "NotSupportedException.h"
#include "String.h"
#include "Collections.h"
#include "FileException.h"
#include "File.h"
