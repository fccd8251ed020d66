/*
 * Builds on MODB's value, so a result of 3 needs both modules.
 */
#include "kernel/modules/TestModules.h"

int ModuleAValue()
{
    return ModuleBValue() + 1;
}
