// How a module of ours makes itself known to the loader. Every module target gets
// ModuleRegistration.cpp compiled in; it hands the loader the module's entry point
// and resource blob while the module is being loaded.
#pragma once

#include "types.h"

namespace vl::kernel {

using DllEntryProc = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

struct ModuleDefinition {
    DllEntryProc entry;    // the module's DllMain, or nullptr
    const BYTE* resources; // its resource blob, or nullptr
    size_t resourceSize;
    const void* anchor;    // an address inside the module, to find its file
};

// Called from a module's static initialisation; the loader attaches it later.
void RegisterModule(const ModuleDefinition& definition);

// Attaches the modules linked at build time, in dependency order. Called by the
// program's entry point after static construction; a failing attach ends the process.
void AttachLinkedModules();

// Arranges for every module to be detached after the program's static destructors.
// Called from the entry point's early constructor, before the program's statics exist.
void DetachModulesAtExit();

} // namespace vl::kernel
