// The framework's OLE classes: data sources for the clipboard and drags, drop sources, and
// wrappers of the data objects others give.
#pragma once

#include "afxwin.h"
#include "ole/ole.h"

#include "OleException.h"
#include "OleDropSource.h"
#include "OleDataSource.h"
#include "OleDataObject.h"

// Sets up OLE for the calling thread (OleInitialize), once; it is undone when the thread
// ends. FALSE when the object model refuses.
BOOL AFXAPI AfxOleInit();
