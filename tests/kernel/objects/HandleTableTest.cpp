/*
 * Checks that the handle table keeps an object alive through its handles and refuses values that
 * are not open handles. Insert gives the table a shared reference, a duplicate adds a second
 * handle to the same object, and closing the last one destroys it.
 */
#include "kernel/KernelObject.h"
#include "kernel/kernel.h"

#include <gtest/gtest.h>

using namespace vl::kernel;

namespace {
const HANDLE kSelf = kCurrentProcessPseudoHandle;
}

namespace {

// Reports its own destruction through a flag owned by the test, which must outlive the object
// because the destructor writes to it.
struct Probe : KernelObject {
    explicit Probe(bool* destroyed) : KernelObject(ObjectKind::Other), m_destroyed(destroyed) {}
    ~Probe() override { *m_destroyed = true; }
    bool* m_destroyed;
};

} // namespace

TEST(HandleTable, ObjectLivesUntilItsLastHandleCloses)
{
    bool destroyed = false;
    HANDLE h = HandleTable::Insert(std::make_shared<Probe>(&destroyed));
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(kSelf, h, kSelf, &copy, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    EXPECT_NE(copy, h);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(CloseHandle(copy));
    EXPECT_TRUE(destroyed);
}

TEST(HandleTable, StaleAndForeignHandlesGiveInvalidHandle)
{
    bool destroyed = false;
    HANDLE h = HandleTable::Insert(std::make_shared<Probe>(&destroyed));
    ASSERT_TRUE(CloseHandle(h));
    for (HANDLE bad : {h, reinterpret_cast<HANDLE>(0x7ffff000), HANDLE(nullptr)}) {
        SetLastError(0);
        EXPECT_FALSE(CloseHandle(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    HANDLE other = HandleTable::Insert(std::make_shared<Probe>(&destroyed));
    // The handle is valid but its object has kind Other, so asking for an Event gives null, as a
    // bad handle does.
    EXPECT_EQ(HandleTable::ResolveAs<Probe>(other, ObjectKind::Event), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(other);
}
