// The exception that ends an operation the user was already told about: caught silently.
#pragma once

#include "Exceptions.h"

class CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    explicit CUserException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

[[noreturn]] void AFXAPI AfxThrowUserException();
