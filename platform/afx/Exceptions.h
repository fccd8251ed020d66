// The framework's exceptions. They are thrown as pointers (`throw new CResourceException`) and
// caught as pointers; whoever handles one ends it with Delete(), which frees a heap exception
// and leaves a static one alone.
#pragma once

#include "Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    void Delete();

    // The text that describes the exception; FALSE when the class has none.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL);
    // Shows the text (or the message nMessageID, or the framework's general one) in a message box.
    virtual int ReportError(UINT nType = 0x00000030L /* MB_ICONEXCLAMATION */, UINT nMessageID = 0);

    BOOL m_bAutoDelete;  // FALSE for an exception that was not allocated on the heap
};

class CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    explicit CMemoryException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

class CResourceException : public CException {
    DECLARE_DYNAMIC(CResourceException)
public:
    explicit CResourceException(BOOL bAutoDelete = TRUE) : CException(bAutoDelete) {}
};

// Throws the one preallocated CMemoryException: when memory is short a new one cannot be had.
[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowResourceException();

#define TRY try {
#define CATCH(class_name, e) } catch (class_name* e) { (void)e;
#define AND_CATCH(class_name, e) } catch (class_name* e) { (void)e;
#define END_CATCH }
#define CATCH_ALL(e) } catch (CException* e) { (void)e;
#define AND_CATCH_ALL(e) } catch (CException* e) { (void)e;
#define END_CATCH_ALL }
#define THROW(e) throw e
#define THROW_LAST() throw
