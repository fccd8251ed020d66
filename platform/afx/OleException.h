// The exception the framework's OLE classes throw for a failed call of the object model.
#pragma once

#include "Exceptions.h"
#include "ole/hresults.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}
    SCODE m_sc;  // the result that failed
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);
