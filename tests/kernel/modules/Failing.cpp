/*
 * Calls ModuleBValue so that this module depends on the one defining it.
 */
#include "kernel/modules/TestModules.h"

int FailingValue()
{
    return ModuleBValue() - 1;
}
