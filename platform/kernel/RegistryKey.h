// Registry keys behind HKEYs: the predefined roots, and keys opened into the handle table.
#pragma once

#include "RegistryStore.h"
#include "registry.h"

namespace vl::kernel {

struct OpenRegistryKey {
    RegistryKeyPath path;
    REGSAM access = 0;
};

// The key behind `key`; ERROR_INVALID_HANDLE for anything but a root or an open key.
LONG ResolveRegistryKey(HKEY key, OpenRegistryKey& resolved);
HKEY InsertRegistryKey(OpenRegistryKey key);
// Roots need no closing; ERROR_INVALID_HANDLE for anything but a root or an open key.
LONG CloseRegistryKey(HKEY key);

// Adds the names of `subKey` ("Software\Velmora") to `path`; a final separator is ignored.
// ERROR_INVALID_PARAMETER for an empty or over-long name.
LONG AppendSubKey(RegistryKeyPath& path, LPCSTR subKey);

} // namespace vl::kernel
