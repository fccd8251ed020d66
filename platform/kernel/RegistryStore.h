// The seam between the registry functions and where keys are kept. Keys are addressed by
// root and path; names match ignoring ASCII case and keep the case they were created with.
#pragma once

#include "errors.h"

#include <functional>
#include <string>
#include <vector>

namespace vl::kernel {

enum class RegistryRoot { LocalMachine, CurrentUser, Users };

struct RegistryKeyPath {
    RegistryRoot root = RegistryRoot::LocalMachine;
    std::vector<std::string> names;  // from the root down; empty for the root itself
};

struct RegistryValue {
    std::string name;  // empty for the key's unnamed value
    DWORD type = 0;
    std::string data;
};

class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // ERROR_SUCCESS or ERROR_FILE_NOT_FOUND. Roots always exist.
    virtual LONG KeyExists(const RegistryKeyPath& key) = 0;
    // Creates the key and every missing key above it; `created` says whether the last was new.
    virtual LONG CreateKey(const RegistryKeyPath& key, bool& created) = 0;
    // Deletes a key without subkeys: ERROR_ACCESS_DENIED when it has any.
    virtual LONG DeleteKey(const RegistryKeyPath& key) = 0;
    // The names of the key's subkeys, in name order ignoring ASCII case.
    virtual LONG ListSubkeys(const RegistryKeyPath& key, std::vector<std::string>& names) = 0;
    // The key's values in the order they were first set. ERROR_KEY_DELETED for a key that is
    // gone, ERROR_REGISTRY_CORRUPT for values that cannot be read back whole.
    virtual LONG ReadValues(const RegistryKeyPath& key, std::vector<RegistryValue>& values) = 0;
    // Reads the values, lets `edit` change them and stores the result, with no other writer
    // of the key in between; nothing is stored unless `edit` returns ERROR_SUCCESS.
    using ValuesEdit = std::function<LONG(std::vector<RegistryValue>&)>;
    virtual LONG EditValues(const RegistryKeyPath& key, const ValuesEdit& edit) = 0;
};

// The store every registry function of the process uses.
RegistryStore& ProcessRegistryStore();

// The host directory of a root: under $VL_REGISTRY_DIR when it is set, else HKEY_CURRENT_USER
// under $XDG_CONFIG_HOME/velmora/registry and the machine's roots beside the program. Read
// from the environment at each call, so a change of the variables takes effect at once.
std::string RegistryRootDirectory(RegistryRoot root);

} // namespace vl::kernel
