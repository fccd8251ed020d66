// The shell's pieces: item identifier lists, the desktop folder and its data objects.
#pragma once

#include "ole/ole.h"
#include "idlist.h"
#include "shellfolder.h"
