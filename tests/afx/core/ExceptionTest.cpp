#include "afx/afx.h"

#include <gtest/gtest.h>

namespace {

enum class Caught { None, Memory, Resource, Other };

Caught CatchWithMacros(void (*thrower)())
{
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
    EXPECT_EQ(pOuter, pInner);
}
