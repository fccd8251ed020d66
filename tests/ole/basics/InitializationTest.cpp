/*
 * Checks the counts that CoInitialize and OleInitialize keep for each thread. The bodies run on
 * new threads, so they start from zero and leave nothing behind for other tests.
 */
#include "ole/ole.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Joins before returning, so a nested use has fully ended when the outer thread carries on.
template <class Body>
void OnOwnThread(Body body)
{
    std::thread thread(body);
    thread.join();
}

TEST(Initialization, NestedCallsAnswerFalseAndUninitializeBalances)
{
    OnOwnThread([] {
        EXPECT_FALSE(vl::ole::IsComInitialized());
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        // S_FALSE still counts, so it needs its own CoUninitialize. The refused change of mode
        // below does not count, which is why two calls are enough to balance.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        CoUninitialize();
        EXPECT_TRUE(vl::ole::IsComInitialized());
        CoUninitialize();
        EXPECT_FALSE(vl::ole::IsComInitialized());
        CoUninitialize();  // one too many changes nothing
        // S_OK shows that the extra call did not push the count below zero, and that the mode can
        // be chosen anew.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        CoUninitialize();
    });
}

TEST(Initialization, OleCountIsKeptApartFromCom)
{
    OnOwnThread([] {
        EXPECT_EQ(CoInitialize(nullptr), S_OK);
        EXPECT_FALSE(vl::ole::IsOleInitialized());
        // S_FALSE because COM was already initialized on this thread, although the OLE count was
        // still zero.
        EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
        EXPECT_TRUE(vl::ole::IsOleInitialized());
        OleUninitialize();
        EXPECT_FALSE(vl::ole::IsOleInitialized());
        EXPECT_TRUE(vl::ole::IsComInitialized());
        OleUninitialize();  // unbalanced: must not undo the CoInitialize
        EXPECT_TRUE(vl::ole::IsComInitialized());
        CoUninitialize();

        EXPECT_EQ(OleInitialize(nullptr), S_OK);
        EXPECT_TRUE(vl::ole::IsComInitialized());
        // One call also undoes the COM initialization that OleInitialize made.
        OleUninitialize();
        EXPECT_FALSE(vl::ole::IsComInitialized());
    });
}

TEST(Initialization, EachThreadCountsForItself)
{
    OnOwnThread([] {
        ASSERT_EQ(OleInitialize(nullptr), S_OK);
        // Runs while the outer thread is still initialized, so a count shared between threads
        // would show up here.
        OnOwnThread([] {
            EXPECT_FALSE(vl::ole::IsOleInitialized());
            EXPECT_EQ(OleInitialize(nullptr), S_OK);
            OleUninitialize();
        });
        EXPECT_TRUE(vl::ole::IsOleInitialized());
        EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
        OleUninitialize();
        OleUninitialize();
        EXPECT_FALSE(vl::ole::IsOleInitialized());
    });
}

} // namespace
