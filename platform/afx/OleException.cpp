/*
 * Registers the exception's run-time class and throws instances carrying the failed result.
 */
#include "OleException.h"

IMPLEMENT_DYNAMIC(COleException, CException)

void AFXAPI AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}
