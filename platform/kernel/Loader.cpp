/*
 * Keeps one record per shared library and runs entry points as references come and go. Libraries
 * register themselves through RegisterModule; AttachLinked then attaches those that came with the
 * program, while Load opens further ones by name. Load passes through Open and AddReference, which
 * attaches dependencies first; Free passes through Release, which detaches dependents first. A
 * handle is the address of a record, and records stay in m_modules for good, so handles and Module
 * pointers remain valid. The public methods hold the recursive lock throughout, even while entry
 * points run.
 */
#include "Loader.h"

#include "ElfDependencies.h"
#include "ModuleSearch.h"
#include "AsciiCase.h"
#include "Paths.h"
#include "errors.h"
#include "modules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <link.h>

namespace vl::kernel {

namespace {

const link_map* ProgramMap()
{
    static const link_map* const map = [] {
        link_map* m = nullptr;
        if (void* self = ::dlopen(nullptr, RTLD_LAZY))
            ::dlinfo(self, RTLD_DI_LINKMAP, &m);
        return m;
    }();
    return map;
}

const link_map* MapContaining(const void* address)
{
    Dl_info info{};
    link_map* map = nullptr;
    // dladdr1 returns 0 when no loaded object contains the address.
    if (!::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
        return nullptr;
    return map;
}

// A file that exists but does not open is damaged, or one of its dependencies is missing.
DWORD OpenError()
{
    const char* message = ::dlerror();
    return message && std::strstr(message, "No such file") ? ERROR_MOD_NOT_FOUND : ERROR_BAD_EXE_FORMAT;
}

bool Contains(const std::vector<Module*>& list, const Module* m)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

} // namespace

Loader& Loader::Instance()
{
    // Never destroyed: modules' static destructors may still call in after the exit handlers.
    static Loader* const loader = new Loader;
    return *loader;
}

void Loader::Register(const ModuleDefinition& definition)
{
    const link_map* map = MapContaining(definition.anchor);
    if (!map)
        return;
    // When Open's dlopen triggers the registration, this thread already holds the lock, which is
    // one reason it must be recursive.
    std::lock_guard lock(m_lock);
    Module* m = FindByMap(map);
    if (!m)
        m = &AddRecord(map);
    // The program is started, not attached: it has no entry point of this kind.
    m->entry = m->isExecutable ? nullptr : definition.entry;
    m->resources = definition.resources;
    m->resourceSize = definition.resources ? definition.resourceSize : 0;
    m->byName = m_openDepth > 0;
}

void Loader::AttachLinked()
{
    // All linked modules are marked before the first entry point runs, so an entry point that
    // loads and frees one of them cannot get it detached.
    std::lock_guard lock(m_lock);
    for (const auto& m : m_modules)
        if (!m->byName)
            m->linked = true;
    // m_modules is in registration order, which is a dependency order.
    for (size_t i = 0; i < m_modules.size(); ++i) {
        // An entry point may load a library and grow m_modules, which would invalidate iterators,
        // hence the index. The record itself is a separate allocation and does not move.
        Module& m = *m_modules[i];
        if (!m.linked || m.attached)
            continue;
        if (!Attach(m)) {
            std::fprintf(stderr, "%s: the module %s failed to initialise; the program ends.\n",
                         Executable().fileName.c_str(), m.fileName.c_str());
            std::exit(EXIT_FAILURE);
        }
    }
}

void Loader::DetachAll()
{
    std::lock_guard lock(m_lock);
    std::vector<Module*> attached;
    for (const auto& m : m_modules)
        if (m->attached && !m->isExecutable)
            attached.push_back(m.get());
    std::sort(attached.begin(), attached.end(),
              [](const Module* a, const Module* b) { return a->attachSeq > b->attachSeq; });
    // Tested again because an earlier entry point may have freed, and so detached, a module
    // further down the list.
    for (Module* m : attached)
        if (m->attached)
            Detach(*m);
}

HMODULE Loader::Load(std::string_view requested)
{
    // FindKnown also returns records of freed modules, so loading one again by bare name skips the
    // search and dlopen, and AddReference attaches it anew.
    std::lock_guard lock(m_lock);
    // A bare name of a module the process already has needs no search, as on the platform.
    Module* m = HasDirectory(requested) ? nullptr : FindKnown(ModuleFileNameFor(requested));
    if (!m) {
        const std::optional<std::string> path = FindModuleFile(requested);
        if (!path) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return nullptr;
        }
        m = Open(*path);
    }
    return m && AddReference(*m) ? HandleOf(*m) : nullptr;
}

bool Loader::Free(HMODULE handle)
{
    std::lock_guard lock(m_lock);
    Module* m = Resolve(handle);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return false;
    }
    // A linked module can be freed without ever having been loaded by name, so the count must not
    // wrap below zero. Release leaves such a module attached, since it is still in use.
    if (m->loadCount > 0)
        --m->loadCount;
    Release(*m);
    return true;
}

HMODULE Loader::FindLoaded(std::string_view requested)
{
    std::lock_guard lock(m_lock);
    // Called for its side effect: it creates the program's record if there is none yet, so that
    // the program can be found by its own name.
    Executable();
    const std::string fileName = ModuleFileNameFor(requested);
    for (const auto& m : m_modules)
        if (m->IsLoaded() && EqualsIgnoringAsciiCase(m->fileName, fileName))
            return HandleOf(*m);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE Loader::ExecutableHandle()
{
    std::lock_guard lock(m_lock);
    return HandleOf(Executable());
}

std::optional<std::string> Loader::PathOf(HMODULE handle)
{
    std::lock_guard lock(m_lock);
    if (Module* m = Resolve(handle))
        return m->path;
    SetLastError(ERROR_MOD_NOT_FOUND);
    return std::nullopt;
}

void* Loader::FindSymbol(HMODULE handle, const char* name)
{
    std::lock_guard lock(m_lock);
    Module* m = Resolve(handle);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // A module that was linked rather than opened here has no dlopen handle yet. RTLD_NOLOAD gets
    // one for the copy already mapped and does not map the file afresh.
    if (!m->dl)
        m->dl = m->isExecutable ? ::dlopen(nullptr, RTLD_LAZY) : ::dlopen(m->path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // dlsym also searches what the module links; an export is the module's own.
    void* symbol = m->dl ? ::dlsym(m->dl, name) : nullptr;
    if (!symbol || MapContaining(symbol) != m->map) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return symbol;
}

std::optional<std::span<const BYTE>> Loader::ResourcesOf(HMODULE handle)
{
    std::lock_guard lock(m_lock);
    if (Module* m = Resolve(handle))
        return std::span<const BYTE>(m->resources, m->resourceSize);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return std::nullopt;
}

std::optional<std::span<const BYTE>> Loader::BlobContaining(const void* address)
{
    std::lock_guard lock(m_lock);
    const BYTE* p = static_cast<const BYTE*>(address);
    for (const auto& m : m_modules)
        if (m->resources && p >= m->resources && p < m->resources + m->resourceSize)
            return std::span<const BYTE>(m->resources, m->resourceSize);
    return std::nullopt;
}

Module* Loader::Resolve(HMODULE handle)
{
    // The handle is compared with known records and not dereferenced, so an arbitrary value just
    // fails to match. A freed module's handle is refused too, although its record still exists.
    for (const auto& m : m_modules)
        if (HandleOf(*m) == handle)
            return m->IsLoaded() ? m.get() : nullptr;
    return nullptr;
}

Module* Loader::FindKnown(std::string_view fileName)
{
    for (const auto& m : m_modules)
        if (EqualsIgnoringAsciiCase(m->fileName, fileName))
            return m.get();
    return nullptr;
}

Module* Loader::FindByMap(const link_map* map)
{
    for (const auto& m : m_modules)
        if (m->map == map)
            return m.get();
    return nullptr;
}

Module& Loader::Executable()
{
    if (Module* m = FindByMap(ProgramMap()))
        return *m;
    return AddRecord(ProgramMap());
}

Module& Loader::AddRecord(const link_map* map)
{
    auto m = std::make_unique<Module>();
    m->map = map;
    m->order = m_nextOrder++;
    if (map == ProgramMap()) {
        // The program counts as linked and attached from the start, so it gets no attach call and
        // is not released.
        m->isExecutable = true;
        m->path = ExecutablePath();
        m->linked = true;
        m->attached = true;
    } else {
        std::error_code ec;
        std::filesystem::path real = std::filesystem::canonical(map->l_name, ec);
        // When the path cannot be made canonical, the absolute form of the name the dynamic linker
        // reports is used instead.
        m->path = ec ? std::filesystem::absolute(map->l_name, ec).lexically_normal().string() : real.string();
    }
    m->fileName = std::filesystem::path(m->path).filename().string();
    m_modules.push_back(std::move(m));
    return *m_modules.back();
}

Module* Loader::Open(const std::string& hostPath)
{
    // Modules that register while this runs were loaded by name, not linked.
    ++m_openDepth;
    void* dl = ::dlopen(hostPath.c_str(), RTLD_NOW);
    --m_openDepth;
    link_map* map = nullptr;
    if (!dl || ::dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) {
        SetLastError(OpenError());
        return nullptr;
    }
    // dlopen runs static constructors, so a library that registers itself already has its record
    // here. Opening a file that is already mapped gives the same link map and so the same record.
    Module* m = FindByMap(map);
    if (!m) {
        // A library that is not one of ours: no entry point, no resources.
        m = &AddRecord(map);
        m->byName = true;
    }
    if (!m->dl)
        m->dl = dl;
    return m;
}

const std::vector<Module*>& Loader::Dependencies(Module& module)
{
    if (!module.dependencies) {
        std::vector<Module*> found;
        // Only libraries that have a record count; others are skipped. The list is cached on first
        // use, so the increments and decrements of holders go over the same modules.
        for (const std::string& name : NeededLibraries(module.map))
            if (Module* d = FindKnown(name); d && d != &module && !Contains(found, d))
                found.push_back(d);
        module.dependencies = std::move(found);
    }
    return *module.dependencies;
}

std::vector<Module*> Loader::Reach(Module& root, const std::function<bool(Module&)>& take)
{
    std::vector<Module*> taken;
    std::vector<Module*> stack{&root};
    while (!stack.empty()) {
        Module* m = stack.back();
        stack.pop_back();
        // A refused module is not remembered, so it is asked again when another path leads to it.
        // Release relies on this. Say A links B and C, and B links C, so C has two holders.
        // Freeing A lowers C to 1 and C is refused; taking B then lowers it to 0, and C is
        // accepted on its second visit.
        if (Contains(taken, m) || !take(*m))
            continue;
        taken.push_back(m);
        for (Module* d : Dependencies(*m))
            stack.push_back(d);
    }
    return taken;
}

// Attaches `root` and whatever it links that is not attached yet, dependencies first; on
// a failing attach detaches what this call attached and reports ERROR_DLL_INIT_FAILED.
bool Loader::AddReference(Module& root)
{
    std::vector<Module*> pending = Reach(root, [](Module& m) { return !m.attached; });
    // Reach returns modules in the order of its walk, so sorting by registration order is what
    // puts dependencies first.
    std::sort(pending.begin(), pending.end(), [](const Module* a, const Module* b) { return a->order < b->order; });

    std::vector<Module*> done;
    for (Module* m : pending) {
        if (m->attached)  // an entry point before it loaded it
            continue;
        if (!Attach(*m)) {
            for (auto it = done.rbegin(); it != done.rend(); ++it)
                if (!(*it)->InUse())
                    Detach(**it);
            SetLastError(ERROR_DLL_INIT_FAILED);
            return false;
        }
        done.push_back(m);
    }
    // Holders are counted only once every attach has succeeded, and only for modules attached by
    // this call. If A links B, loading A gives B one holder; loading A again raises only A's
    // loadCount to 2.
    for (Module* m : done)
        for (Module* d : Dependencies(*m))
            ++d->holders;
    ++root.loadCount;
    return true;
}

// Detaches `module` once nothing holds it, then what it held, dependents before dependencies.
void Loader::Release(Module& module)
{
    std::vector<Module*> unused = Reach(module, [this](Module& m) {
        if (m.InUse() || !m.attached)
            return false;
        // What it held is held no longer; that decides whether they are reached in turn.
        for (Module* d : Dependencies(m))
            if (d->holders > 0)
                --d->holders;
        return true;
    });
    // The latest attached goes first: if B was attached as 1 and A, which links it, as 2, A is
    // detached before B.
    std::sort(unused.begin(), unused.end(),
              [](const Module* a, const Module* b) { return a->attachSeq > b->attachSeq; });
    for (Module* m : unused)
        if (m->attached)
            Detach(*m);
}

bool Loader::Attach(Module& module)
{
    // Set before the entry point runs, so that if it loads a module linking back to this one, this
    // one is not attached a second time.
    module.attached = true;
    module.attachSeq = ++m_nextAttachSeq;
    if (!module.entry || module.entry(HandleOf(module), DLL_PROCESS_ATTACH, nullptr))
        return true;
    // As on the platform, a module whose attach fails is told to detach, to undo what it began.
    module.entry(HandleOf(module), DLL_PROCESS_DETACH, nullptr);
    module.attached = false;
    return false;
}

void Loader::Detach(Module& module)
{
    // Cleared first, so a nested Free or DetachAll from the entry point does not detach the module
    // again.
    module.attached = false;
    if (module.entry)
        module.entry(HandleOf(module), DLL_PROCESS_DETACH, nullptr);
}

void RegisterModule(const ModuleDefinition& definition)
{
    Loader::Instance().Register(definition);
}

void AttachLinkedModules()
{
    Loader::Instance().AttachLinked();
}

void DetachModulesAtExit()
{
    // Exit handlers run in reverse order of registration, so those registered after this call run
    // while the modules are still attached.
    std::atexit([] { Loader::Instance().DetachAll(); });
}

} // namespace vl::kernel
