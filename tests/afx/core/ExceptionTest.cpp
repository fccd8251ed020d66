/*
 * Checks how framework exceptions are thrown, matched, rethrown and released. They travel as
 * pointers, so the handler that finishes with one calls Delete, while a handler that rethrows
 * leaves the object alone. The CATCH macros select a clause by the class of the object, and
 * CatchWithMacros turns that choice into a value to compare. The file exception test covers the
 * mapping from system error codes to causes and the data the thrown object carries.
 */
#include "afx/afx.h"

#include <gtest/gtest.h>

namespace {

enum class Caught { None, Memory, Resource, Other };

// Clauses are tried from top to bottom, so CException has to come last: as the base class it would
// also accept the two specific ones.
Caught CatchWithMacros(void (*thrower)())
{
    // Stays None when the thrower returns normally.
    Caught caught = Caught::None;
    TRY
    {
        thrower();
    }
    CATCH(CMemoryException, e)
    {
        caught = Caught::Memory;
        e->Delete();
    }
    AND_CATCH(CResourceException, e)
    {
        caught = Caught::Resource;
        e->Delete();
    }
    AND_CATCH(CException, e)
    {
        caught = Caught::Other;
        e->Delete();
    }
    END_CATCH
    return caught;
}

} // namespace

TEST(Exceptions, CatchClausesMatchTheThrownClass)
{
    // A plain CException matches neither specific clause and so reaches the last one.
    const struct {
        void (*thrower)();
        Caught expected;
    } cases[] = {
        {[] {}, Caught::None},
        {[] { AfxThrowMemoryException(); }, Caught::Memory},
        {[] { AfxThrowResourceException(); }, Caught::Resource},
        {[] { THROW(new CException); }, Caught::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CatchWithMacros(c.thrower), c.expected);
}

TEST(Exceptions, MemoryExceptionIsStaticAndSurvivesDelete)
{
    CMemoryException* pFirst = nullptr;
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        pFirst = e;
        // With auto-delete off, Delete leaves the shared object in place. That is why the next
        // throw can deliver the same address.
        EXPECT_FALSE(e->m_bAutoDelete);
        e->Delete();
    }
    try {
        AfxThrowMemoryException();
    } catch (CMemoryException* e) {
        EXPECT_EQ(e, pFirst);
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CMemoryException)));
    }
}

TEST(Exceptions, ThrowLastRethrowsTheSameObject)
{
    CException* pOuter = nullptr;
    CException* pInner = nullptr;
    TRY
    {
        TRY
        {
            AfxThrowResourceException();
        }
        CATCH_ALL(e)
        {
            pInner = e;
            // No Delete before this: the same object goes on to the outer handler, which releases
            // it.
            THROW_LAST();
        }
        END_CATCH_ALL
    }
    CATCH(CException, e)
    {
        pOuter = e;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CResourceException)));
        e->Delete();
    }
    END_CATCH
    EXPECT_NE(pOuter, nullptr);
    // Only the addresses are compared, since the object has been deleted by now. Both pointers
    // start null, so equality alone would also hold if nothing had been thrown; the check before
    // rules that out.
    EXPECT_EQ(pOuter, pInner);
}

TEST(Exceptions, FileExceptionCarriesCauseErrorAndName)
{
    // Codes without a cause of their own, such as 123456, end up as generic.
    const struct {
        LONG lOsError;
        int cause;
    } cases[] = {
        {NO_ERROR, CFileException::none},
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_INVALID_PARAMETER, CFileException::generic},
        {123456, CFileException::generic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileException::OsErrorToException(c.lOsError), c.cause) << c.lOsError;
    // Pins the numeric values, which would shift if an enumerator were added or moved before them.
    EXPECT_EQ(CFileException::sharingViolation, 11);
    EXPECT_EQ(CFileException::endOfFile, 14);

    try {
        // Caught below as the base class, so the downcast has to prove the real type; it gives
        // null for another class.
        CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, "C:\\data\\item.vli");
    } catch (CException* e) {
        CFileException* pFile = DYNAMIC_DOWNCAST(CFileException, e);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(pFile->m_cause, CFileException::sharingViolation);
        EXPECT_EQ(pFile->m_lOsError, ERROR_SHARING_VIOLATION);
        EXPECT_STREQ(pFile->m_strFileName, "C:\\data\\item.vli");
        // Releases the object pFile also points to, so it comes after the last use of either.
        e->Delete();
    }
}
