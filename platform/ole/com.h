// The object-model runtime of a thread and a process: initialisation counted per
// thread, the task allocator, and objects of classes served by in-process modules
// registered under HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32.
#pragma once

#include "unknown.h"

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_DISABLE_OLE1DDE 0x4
#define COINIT_SPEED_OVER_MEMORY 0x8

#define CLSCTX_INPROC_SERVER 0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER 0x4
#define CLSCTX_REMOTE_SERVER 0x10
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

#define MEMCTX_TASK 1

// S_OK for a thread's first call, S_FALSE for each nested one (which still wants its
// CoUninitialize), RPC_E_CHANGED_MODE when the thread was set up in the other model.
HRESULT CoInitialize(LPVOID pvReserved);
HRESULT CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit);
void CoUninitialize();
// CoInitialize's result (S_FALSE when the thread was already initialised), counted
// apart for the drag-and-drop and clipboard services that need it.
HRESULT OleInitialize(LPVOID pvReserved);
void OleUninitialize();

// Blocks of the one process allocator; they need no initialisation.
LPVOID CoTaskMemAlloc(SIZE_T cb);
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
void CoTaskMemFree(LPVOID pv);
HRESULT CoGetMalloc(DWORD dwMemContext, LPMALLOC* ppMalloc);

// REGDB_E_CLASSNOTREG for a class without an in-process server, CO_E_DLLNOTFOUND when
// its module does not load, CO_E_ERRORINDLL when it exports no DllGetClassObject, and
// whatever that returns (CLASS_E_CLASSNOTAVAILABLE for a class it does not serve).
HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID pvReserved, REFIID riid, LPVOID* ppv);
HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid, LPVOID* ppv);
// Frees the server modules whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// What a server module exports.
typedef HRESULT (STDAPICALLTYPE* LPFNGETCLASSOBJECT)(REFCLSID, REFIID, LPVOID*);
typedef HRESULT (STDAPICALLTYPE* LPFNCANUNLOADNOW)();

namespace vl::ole {

// Whether this thread is inside OleInitialize, as drag and drop and the OLE clipboard
// require (CO_E_NOTINITIALIZED otherwise).
bool IsOleInitialized();
// Whether this thread is inside CoInitialize(Ex) or OleInitialize.
bool IsComInitialized();

} // namespace vl::ole
