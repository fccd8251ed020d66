/*
 * Registers the exception's run-time class and throws new instances by pointer.
 */
#include "NotSupportedException.h"

IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
