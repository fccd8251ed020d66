/*
 * Gives ModuleAValue and FailingValue a fixed number to build on.
 */
#include "kernel/modules/TestModules.h"

int ModuleBValue()
{
    return 2;
}
