// The exception of a request the object cannot carry out at all.
#pragma once

#include "Exceptions.h"

class CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    explicit CNotSupportedException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
