/*
 * Checks that handlers may change an event's subscriptions while it is being raised, and that an
 * EventConnection unsubscribes at the end of its scope.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(EventTest, SubscribingAndUnsubscribingDuringARaise) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared first because the handler captures both by reference; victim gets its id after
    // that.
    Event<int>::Id self = 0, victim = 0;
    self = e.subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        e.unsubscribe(self);   // removes the running handler
        e.unsubscribe(victim); // and one that has not run yet
        e.subscribe([&](int) { calls.push_back("late"); });
    });
    victim = e.subscribe([&](int) { calls.push_back("victim"); });
    e.raise(1);
    // The handler added during this raise waits for the next.
    EXPECT_EQ(calls, std::vector<std::string>{"self1"});
    e.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "late"}));
}

TEST(EventTest, ConnectionUnsubscribesWhenGone) {
    Event<> e;
    int n = 0;
    {
        EventConnection<> c(e, [&] { ++n; });
        e.raise();
    }
    e.raise();
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(e.empty());
}

} // namespace
} // namespace kv
