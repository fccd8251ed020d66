// The module loader: one record per module the process has seen, the reference counts
// that decide when a module is attached, and the calls of its entry point.
#pragma once

#include "ModuleDefinition.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct link_map;

namespace vl::kernel {

// A module's record. Records are never removed: a freed module stays mapped, and its
// record is what a later load of the same file attaches again. Every field is guarded
// by the loader lock.
struct Module {
    std::string path;      // the host path of the file
    std::string fileName;  // its last component
    const link_map* map = nullptr;
    void* dl = nullptr;    // the dlopen handle, taken when first needed
    DllEntryProc entry = nullptr;
    const BYTE* resources = nullptr;
    size_t resourceSize = 0;
    bool isExecutable = false;
    bool linked = false;    // part of the program image: held until the process ends
    bool byName = false;    // registered while LoadLibraryA was opening a file
    bool attached = false;
    unsigned loadCount = 0; // LoadLibraryA calls not yet freed
    unsigned holders = 0;   // attached modules that link this one
    uint64_t order = 0;     // registration order, which is a dependency order
    uint64_t attachSeq = 0;
    std::optional<std::vector<Module*>> dependencies;  // resolved on first attach

    bool InUse() const { return linked || loadCount > 0 || holders > 0; }
    bool IsLoaded() const { return InUse() || attached; }
};

// The loader. Its public face speaks in module handles and takes the loader lock, which
// is recursive: an entry point may load and free modules itself.
class Loader {
public:
    static Loader& Instance();

    void Register(const ModuleDefinition& definition);
    // Attaches what the program image holds; ends the process when an attach fails.
    void AttachLinked();
    void DetachAll();

    // LoadLibraryA and FreeLibrary; failures set the last error.
    HMODULE Load(std::string_view requested);
    bool Free(HMODULE handle);

    // The loaded module called `requested`, without adding a reference; nullptr if none.
    HMODULE FindLoaded(std::string_view requested);
    HMODULE ExecutableHandle();
    // The host path of a loaded module.
    std::optional<std::string> PathOf(HMODULE handle);
    // An exported symbol of that module itself, not of what it links.
    void* FindSymbol(HMODULE handle, const char* name);
    // A loaded module's resource blob (empty when it has none); nullopt for a handle
    // that is not a loaded module.
    std::optional<std::span<const BYTE>> ResourcesOf(HMODULE handle);
    // The blob of any known module that holds `address`; resource pointers stay valid
    // after their module is freed.
    std::optional<std::span<const BYTE>> BlobContaining(const void* address);

private:
    Loader() = default;

    Module* Resolve(HMODULE handle);
    Module* FindKnown(std::string_view fileName);
    Module* FindByMap(const link_map* map);
    Module& Executable();
    Module& AddRecord(const link_map* map);
    Module* Open(const std::string& hostPath);
    const std::vector<Module*>& Dependencies(Module& module);
    // The modules `root` leads to through its dependencies, each once, that `take` accepts;
    // the dependencies of a module `take` refuses are not followed.
    std::vector<Module*> Reach(Module& root, const std::function<bool(Module&)>& take);
    bool AddReference(Module& module);
    void Release(Module& module);
    bool Attach(Module& module);
    void Detach(Module& module);

    static HMODULE HandleOf(Module& module) { return reinterpret_cast<HMODULE>(&module); }

    std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<Module>> m_modules;  // owned; in creation order; never shrinks
    uint64_t m_nextOrder = 0;
    uint64_t m_nextAttachSeq = 0;
    int m_openDepth = 0;  // dlopen calls of ours in progress
};

} // namespace vl::kernel
