/*
 * Checks runtime class information and object allocation through a small family of classes,
 * CObject to CShape to CCircle or CSquare. The class tests compare class records, follow the base
 * chain, and create objects by name or by record, which the test then deletes. The allocation
 * tests use AfxSetAllocFailureCountdown to make a chosen number of coming allocations fail. That
 * countdown is shared state, so each test spends it or sets it back to zero before it ends.
 */
#include "afx/afx.h"

#include <gtest/gtest.h>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};

class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    // Only construction sets this 7, so reading 7 from an object made by class name shows that the
    // constructor ran.
    int m_nRadius = 7;
};

class CSquare : public CShape {
    DECLARE_SERIAL(CSquare)
};

// Throws from its constructor, to show the framework's delete runs for a half-made object.
class CFailing : public CObject {
public:
    CFailing() { AfxThrowResourceException(); }
};

} // namespace

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)
IMPLEMENT_SERIAL(CSquare, CShape, 2)

TEST(RuntimeClass, IsKindOfFollowsTheBaseChain)
{
    CCircle circle;
    const CObject& object = circle;
    EXPECT_EQ(object.GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(object.IsKindOf(RUNTIME_CLASS(CObject)));
    // CSquare is a sibling: it shares the base CShape but is not on the path from CCircle to
    // CObject.
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CSquare)));
    EXPECT_FALSE(object.IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_STREQ(RUNTIME_CLASS(CCircle)->m_lpszClassName, "CCircle");
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->m_nObjectSize, (int)sizeof(CCircle));
    EXPECT_EQ(RUNTIME_CLASS(CSquare)->m_wSchema, 2u);
}

TEST(RuntimeClass, DowncastsCheckTheClass)
{
    CCircle circle;
    CObject* pObject = &circle;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, pObject), &circle);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CSquare, pObject), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CShape, (CObject*)NULL), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CCircle, pObject)->m_nRadius, 7);
}

TEST(RuntimeClass, CreatesObjectsByClassName)
{
    ASSERT_EQ(CRuntimeClass::FromName("CCircle"), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(CRuntimeClass::FromName("CException"), RUNTIME_CLASS(CException));
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(NULL), nullptr);

    CObject* pObject = CRuntimeClass::CreateObject("CCircle");
    // Stops the test here on null, because the next lines use the pointer.
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_EQ(static_cast<CCircle*>(pObject)->m_nRadius, 7);
    delete pObject;

    // Only DYNCREATE and SERIAL classes can be created.
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
    CObject* pSquare = RUNTIME_CLASS(CSquare)->CreateObject();
    EXPECT_TRUE(pSquare && pSquare->IsKindOf(RUNTIME_CLASS(CSquare)));
    delete pSquare;
}

TEST(RuntimeClass, CreationWithoutMemoryGivesNull)
{
    // A countdown of 1 hits the first creation only; the second one shows that the failure left
    // the class usable.
    AfxSetAllocFailureCountdown(1);
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->CreateObject(), nullptr);
    CObject* pObject = RUNTIME_CLASS(CCircle)->CreateObject();
    EXPECT_NE(pObject, nullptr);
    delete pObject;
}

TEST(ObjectAllocation, NewOfAnyFrameworkClassThrowsMemoryException)
{
    // Two failures, one for the single object and one for the array, as each new expression
    // allocates once.
    AfxSetAllocFailureCountdown(2);
    EXPECT_THROW(new CCircle, CMemoryException*);
    EXPECT_THROW(new CCircle[3], CMemoryException*);
    // The countdown is spent: allocation works again.
    CCircle* pCircles = new CCircle[2];
    EXPECT_EQ(pCircles[1].m_nRadius, 7);
    delete[] pCircles;
}

TEST(ObjectAllocation, ConstructorExceptionFreesTheObject)
{
    // The leak checker of the sanitizer build proves the block is freed.
    try {
        new CFailing;
        FAIL();
    } catch (CResourceException* e) {
        e->Delete();
    }
}

TEST(ObjectAllocation, CountdownFailsExactlyTheNextAllocations)
{
    AfxSetAllocFailureCountdown(3);
    int nFailed = 0;
    for (int i = 0; i < 5; ++i) {
        try {
            // When AfxAllocate throws, AfxFree is not reached, so a failed round has nothing to
            // release.
            AfxFree(AfxAllocate(16));
        } catch (CMemoryException* e) {
            e->Delete();
            ++nFailed;
        }
    }
    // Rounds 0, 1 and 2 fail and rounds 3 and 4 succeed.
    EXPECT_EQ(nFailed, 3);

    // Zero cancels the four failures still pending; otherwise the allocation below would throw and
    // fail the test.
    AfxSetAllocFailureCountdown(4);
    AfxSetAllocFailureCountdown(0);
    AfxFree(AfxAllocate(16));
}
