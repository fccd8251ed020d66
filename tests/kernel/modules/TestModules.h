// Exports of the test modules.
#pragma once

#include "kernel/types.h"

extern "C" {
int ModuleAValue();
int ModuleBValue();
int FailingValue();
// The instance the module's entry point was given.
HINSTANCE TestModuleInstance();
}
