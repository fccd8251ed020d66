// Event domains: handler order and flags, one-shot handlers, queued posts and their replay,
// handlers that change the domain while it is triggered, and posts from several threads.
#include "common/support/CommonTest.h"

#include "vlcomm32.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace vl::test {
namespace {

// Registers small callbacks on an event domain, triggers or posts events, and checks the order in
// which the callbacks ran. Each callback records its user value in g_calls, so an expected run is
// a plain list of numbers. Direct triggers call handlers before they return, while posted and
// deferred ones are replayed later, so tests of those poll with WaitForCalls. The mutex is needed
// because replays and posting threads record at the same time. A test that deletes g_domain sets
// it to null before TearDown.
std::mutex g_callsLock;
std::vector<int> g_calls;  // user values of the handlers called, in order
// Global because callbacks receive only event numbers and a user value, yet UnregisterSelfAndNext
// needs the domain.
HGLOBAL g_domain = nullptr;

void Record(int user)
{
    std::lock_guard guard(g_callsLock);
    g_calls.push_back(user);
}

// Returns a copy made under the lock, so a test can compare it while other threads go on
// recording.
std::vector<int> Calls()
{
    std::lock_guard guard(g_callsLock);
    return g_calls;
}

int CALLBACK Keep(int, int, int user) { Record(user); return VLEVENT_KEEP; }
// Registered with flags 0 and answering 0, so the domain drops it after one call.
int CALLBACK Once(int, int, int user) { Record(user); return 0; }
// Same behaviour as Keep but a different address. A callback can be registered only once per
// event, so tests that need several handlers need several functions.
int CALLBACK Keep2(int, int, int user) { Record(user); return VLEVENT_KEEP; }
int CALLBACK Keep3(int, int, int user) { Record(user); return VLEVENT_KEEP; }
// The return value asks the domain to delete itself after this call.
int CALLBACK DeleteDomain(int, int, int user) { Record(user); return VLEVENT_DELETE_DOMAIN; }
// Changes the handler list while the domain is walking it, removing both the entry now running and
// the one due next.
int CALLBACK UnregisterSelfAndNext(int event, int, int user)
{
    Record(user);
    EventUnregister(g_domain, event, UnregisterSelfAndNext, 0);
    EventUnregister(g_domain, event, Keep2, 0);
    return VLEVENT_KEEP;
}

class EventDomainTest : public CommonTest {
protected:
    void SetUp() override
    {
        CommonTest::SetUp();
        std::lock_guard guard(g_callsLock);
        g_calls.clear();
        g_domain = EventDomainNew("test", 0, 0);
        ASSERT_NE(g_domain, nullptr);
    }
    void TearDown() override
    {
        // A null handle stands for the default domain, so after a test has cleared g_domain this
        // deletes a default if there is one and otherwise just answers -1.
        EventDomainDelete(g_domain, 0);
        CommonTest::TearDown();
    }
    // Polls up to 500 times, 2 milliseconds apart, so about a second at least before giving up. It
    // returns at count or more; a test that must rule out extra calls has to check the exact
    // number itself.
    static bool WaitForCalls(size_t count)
    {
        for (int i = 0; i < 500; ++i) {
            if (Calls().size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(EventDomainTest, OrderFlagsAndOneShotHandlers)
{
    // The result is the number of handlers the event now has: 1, 2, 3.
    EXPECT_EQ(EventRegister(g_domain, 1, 0, Once, 1), 1);
    EXPECT_EQ(EventRegister(g_domain, 1, VLEVENT_KEEP, Keep, 2), 2);
    EXPECT_EQ(EventRegister(g_domain, 1, VLEVENT_KEEP | VLEVENT_FIRST, Keep2, 3), 3);
    // The repeat leaves the count at 3 and the first registration in force, so the value 9 does
    // not appear in the calls.
    EXPECT_EQ(EventRegister(g_domain, 1, VLEVENT_KEEP, Keep, 9), 3) << "a callback is registered once per event";
    EXPECT_EQ(EventTrigger(g_domain, 1, 0, 0), 0);
    // VLEVENT_FIRST puts handler 3 ahead of the two registered before it; those keep their order.
    EXPECT_EQ(Calls(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(EventTrigger(g_domain, 1, 0, 0), 0);
    EXPECT_EQ(Calls(), (std::vector<int>{3, 1, 2, 3, 2})) << "the one-shot handler is gone";

    EXPECT_EQ(EventRegister(g_domain, 2, 0, Once, 4), 1);
    EXPECT_EQ(EventTrigger(g_domain, 2, 0, 0), 0);
    EXPECT_EQ(EventNumIsRegistered(g_domain, 2, 0), 0) << "the entry goes with its last handler";
    // -2 is the answer for an event with no entry, and deferring the trigger gives it at once
    // instead of queuing.
    EXPECT_EQ(EventTrigger(g_domain, 2, 0, 0), -2);
    EXPECT_EQ(EventTrigger(g_domain, 2, 0, VLEVENT_DEFER), -2);
}

TEST_F(EventDomainTest, StopFlagsEndTheChain)
{
    struct Case {
        int firstFlags;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{VLEVENT_KEEP | VLEVENT_STOP, {1}}, Case{VLEVENT_KEEP | VLEVENT_FIRST_STOP, {1}},
                          Case{VLEVENT_KEEP, {1, 2}}}) {
        SCOPED_TRACE(c.firstFlags);
        { std::lock_guard guard(g_callsLock); g_calls.clear(); }
        // The second handler is registered first and the flagged one is then put ahead of it.
        // Whether 2 appears therefore depends only on the flags under test.
        EventRegister(g_domain, 5, VLEVENT_KEEP, Keep2, 2);
        EventRegister(g_domain, 5, c.firstFlags | VLEVENT_FIRST, Keep, 1);
        EventTrigger(g_domain, 5, 0, 0);
        EXPECT_EQ(Calls(), c.expected);
        // The domain is shared by all three cases, so both handlers are removed to give the next
        // one an empty event.
        EventUnregister(g_domain, 5, Keep, 0);
        EventUnregister(g_domain, 5, Keep2, 0);
    }
}

TEST_F(EventDomainTest, HandlerMayUnregisterItselfAndTheNextOne)
{
    EventRegister(g_domain, 1, VLEVENT_KEEP, UnregisterSelfAndNext, 1);
    EventRegister(g_domain, 1, VLEVENT_KEEP, Keep2, 2);
    EventRegister(g_domain, 1, VLEVENT_KEEP, Keep3, 3);
    // Handler 1 removes itself and 2, and the walk must still reach 3, so the calls are 1 and 3.
    EXPECT_EQ(EventTrigger(g_domain, 1, 0, 0), 0);
    EXPECT_EQ(Calls(), (std::vector<int>{1, 3}));
}

TEST_F(EventDomainTest, DeletingHandlerEndsTheTriggerAndTheHandleFails)
{
    EventRegister(g_domain, 1, 0, DeleteDomain, 1);
    EventRegister(g_domain, 1, VLEVENT_KEEP, Keep, 2);
    // The trigger itself succeeds although the domain goes during it; handler 2 is not reached.
    EXPECT_EQ(EventTrigger(g_domain, 1, 0, 0), 0);
    EXPECT_EQ(Calls(), (std::vector<int>{1}));
    // Each function has its own answer for a deleted handle: -1 here, VLEVENT_NO_DOMAIN for a post
    // and -118 for a registration.
    EXPECT_EQ(EventTrigger(g_domain, 1, 0, 0), -1);
    EXPECT_EQ(EventPostTrigger(g_domain, 1, 0, 0), VLEVENT_NO_DOMAIN);
    EXPECT_EQ(EventRegister(g_domain, 1, 0, Keep, 0), -118);
    // Keeps TearDown from passing on the deleted handle.
    g_domain = nullptr;
}

TEST_F(EventDomainTest, DefaultDomainIsMadeOnDemandAndForgottenWhenDeleted)
{
    // Clears a default domain that an earlier test may have left; the result is ignored because
    // there may be none.
    EventDomainDelete(nullptr, 0);
    EXPECT_EQ(EventDomainGetDefault(TRUE), nullptr);
    EXPECT_EQ(EventDomainDelete(nullptr, 0), -1);
    EXPECT_EQ(EventNumIsRegistered(nullptr, 1, 0), 0);
    EXPECT_EQ(EventDomainGetDefault(TRUE), nullptr) << "a query makes no domain";
    // Registering is the step that creates the default domain; asking for it or querying an event
    // leaves it absent.
    EXPECT_EQ(EventRegister(nullptr, 1, VLEVENT_KEEP, Keep, 1), 1);
    EXPECT_NE(EventDomainGetDefault(TRUE), nullptr);
    EXPECT_EQ(EventDomainDelete(nullptr, 0), 0);
    EXPECT_EQ(EventDomainGetDefault(TRUE), nullptr);
}

TEST_F(EventDomainTest, PostsAreQueuedUpToSixteenAndReplayedInOrder)
{
    EventRegister(g_domain, 1, VLEVENT_KEEP, Keep, 0);
    std::vector<int> results;
    for (int i = 1; i <= 16; ++i)
        results.push_back(EventPostRegister(g_domain, 100 + i, VLEVENT_KEEP, Keep2, i));
    // Only acceptance is checked, not the exact value, since the replay may empty the queue while
    // posts are still arriving.
    for (int i = 1; i <= 16; ++i)
        EXPECT_GE(results[static_cast<size_t>(i - 1)], 1);
    // Event 116 was posted last, so once it is registered the fifteen before it must be as well.
    // The wait is limited to 200 rounds.
    for (int i = 0; i < 200 && !EventNumIsRegistered(g_domain, 116, 0); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(EventNumIsRegistered(g_domain, 100 + i, 0), 1) << i;

    // Replayed triggers keep their order.
    for (int i = 1; i <= 5; ++i)
        EventRegister(g_domain, 200 + i, VLEVENT_KEEP, Keep3, 200 + i);
    // Each event has its own user value, 201 to 205, so a swapped replay would show in the
    // recorded list.
    for (int i = 1; i <= 5; ++i)
        EXPECT_GE(EventTrigger(g_domain, 200 + i, 0, VLEVENT_DEFER), 1);
    ASSERT_TRUE(WaitForCalls(5));
    EXPECT_EQ(Calls(), (std::vector<int>{201, 202, 203, 204, 205}));
}

TEST_F(EventDomainTest, SeventeenthPostIsRefusedWhileTheQueueIsFull)
{
    // A handler that holds the replay lets the queue fill.
    static std::atomic<bool> release{false};
    static std::atomic<bool> entered{false};
    // Captures nothing, so it converts to a plain callback pointer; that is why the two flags are
    // static.
    auto hold = [](int, int, int) -> int {
        entered = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return VLEVENT_KEEP;
    };
    release = false;
    entered = false;
    EventRegister(g_domain, 1, VLEVENT_KEEP, hold, 0);
    EventRegister(g_domain, 2, VLEVENT_KEEP, Keep, 7);
    EXPECT_EQ(EventPostTrigger(g_domain, 1, 0, 0), 1);
    // Once the handler is running its post has left the queue, so all sixteen places are free for
    // the posts below.
    while (!entered)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // While the replay is held nothing leaves the queue, so the result is exactly the number
    // waiting, 1 to 16.
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(EventPostTrigger(g_domain, 2, 0, 0), i);
    EXPECT_EQ(EventPostTrigger(g_domain, 2, 0, 0), VLEVENT_QUEUE_FULL);
    release = true;
    // Sixteen calls are expected: the refused post is lost, and the holding handler records
    // nothing.
    EXPECT_TRUE(WaitForCalls(16)) << "the posts that arrived during the replay are replayed next";
}

TEST_F(EventDomainTest, PostsFromSeveralThreadsAreEachReplayedOnce)
{
    EventRegister(g_domain, 1, VLEVENT_KEEP, Keep, 1);
    std::atomic<int> accepted{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                const int result = EventPostTrigger(g_domain, 1, 0, 0);
                // Any other result means the post was refused, and such a post must not be counted
                // as a later call.
                if (result >= 1 && result <= VLEVENT_QUEUE_SIZE)
                    ++accepted;
                EventTrigger(g_domain, 1, 0, 0);
                std::this_thread::yield();
            }
        });
    }
    for (std::thread& t : posters)
        t.join();
    // Each of the 4 threads also triggers directly 50 times, which gives the 200. With 150 posts
    // accepted, 350 calls are expected. The joins come first so that accepted is final.
    const size_t expected = static_cast<size_t>(accepted.load()) + 200;
    EXPECT_TRUE(WaitForCalls(expected));
    // WaitForCalls stops as soon as the number is reached; the pause gives a post replayed twice
    // time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Calls().size(), expected);
}

TEST_F(EventDomainTest, DeletingTheDomainWhileThreadsPostToItEndsItsReplaysAndRefusesLaterPosts)
{
    EventRegister(g_domain, 1, VLEVENT_KEEP, Keep, 1);
    std::atomic<int> refused{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // thread runs.
        posters.emplace_back([&, t] {
            for (int i = 0; i < 100000; ++i) {
                EventPostRegister(g_domain, 2, VLEVENT_KEEP, Keep2, t);
                EventTrigger(g_domain, 2, 0, 0);
                // This answer is how a thread learns that the domain has gone; it counts itself
                // once and stops.
                if (EventPostTrigger(g_domain, 1, 0, 0) == VLEVENT_NO_DOMAIN) {
                    ++refused;
                    return;
                }
                std::this_thread::yield();
            }
        });
    }
    // Waiting for 50 calls makes sure the deletion falls in the middle of posting and replaying.
    ASSERT_TRUE(WaitForCalls(50));
    EXPECT_EQ(EventDomainDelete(g_domain, 0), 0);
    for (std::thread& t : posters)
        t.join();
    EXPECT_EQ(refused.load(), 4);
    // Taken after the delete has returned and the posters have ended, so nothing but a leftover
    // replay could still raise it.
    const size_t calls = Calls().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Calls().size(), calls) << "a replay ran after the domain was deleted";
    g_domain = nullptr;
}

} // namespace
} // namespace vl::test
