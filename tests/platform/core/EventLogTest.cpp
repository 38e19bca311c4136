/*
 * Checks how events call their handlers and how log captures record messages. Handlers write to a
 * local list or counter, and the tests compare that with the order and number of calls expected
 * after each Invoke. A handler is taken off either by the number Add returns or through the
 * Connection that Connect returns, which ends the subscription when it is destroyed, reassigned or
 * disconnected. The harder cases change an event from inside its own handlers and let a connection
 * outlive its event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"

using platform::Event;

TEST(EventTest, HandlersRunInOrderAndCanBeRemoved) {
    Event<int> event;
    std::vector<int> calls;
    const int a = event.Add([&](int v) { calls.push_back(v); });
    event.Add([&](int v) { calls.push_back(v * 10); });
    event.Invoke(2);
    event.Remove(a);
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 30}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, AHandlerMayRemoveOthersAndAddNewOnesWhileRunning) {
    Event<> event;
    std::vector<char> calls;
    int second = 0;
    event.Add([&] {
        calls.push_back('a');
        // Captured by reference because the number is known only after the second Add below, and
        // it must be read when the handler runs.
        event.Remove(second);
        event.Add([&] { calls.push_back('c'); });
    });
    second = event.Add([&] { calls.push_back('b'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));  // b was removed, c waits for the next invoke
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls.front(), 'a');
    // The first handler adds another 'c' on this invoke as well, but that one waits again, so only
    // the one from the first invoke is heard.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'c'), 1);
}

TEST(EventTest, AConnectionRemovesItsHandlerWhenItGoesOrIsDisconnected) {
    Event<int> event;
    std::vector<int> calls;
    platform::Connection kept = event.Connect([&](int v) { calls.push_back(v); });
    {
        platform::Connection scoped = event.Connect([&](int v) { calls.push_back(v * 10); });
        EXPECT_TRUE(scoped.connected());
        event.Invoke(1);
    }
    event.Invoke(2);
    // A moved connection carries the subscription; the one moved from holds nothing.
    platform::Connection moved = std::move(kept);
    EXPECT_FALSE(kept.connected());  // NOLINT(bugprone-use-after-move): what a moved-from one holds
    event.Invoke(3);
    moved.Disconnect();
    event.Invoke(4);
    // Invoke(1) reaches both handlers, 2 only the kept one, 3 the moved one, and 4 none.
    EXPECT_EQ(calls, (std::vector<int>{1, 10, 2, 3}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, AConnectionMayOutliveItsEventAndAHandlerMayDropItsOwnConnection) {
    platform::Connection outlives;
    {
        Event<> event;
        outlives = event.Connect([] {});
        // Declared before Connect so that the handler can refer to the connection that holds it.
        platform::Connection own;
        int calls = 0;
        own = event.Connect([&] {
            ++calls;
            own.Disconnect();  // from inside its own call
        });
        event.Invoke();
        event.Invoke();
        EXPECT_EQ(calls, 1);
        // Only the empty handler behind the outer connection is left.
        EXPECT_EQ(event.Count(), 1u);
    }
    EXPECT_FALSE(outlives.connected());
    outlives.Disconnect();  // its event is gone: nothing to do, nothing touched
    // Assigning over a live connection lets go of the old subscription.
    Event<> event;
    int first = 0;
    platform::Connection slot = event.Connect([&] { ++first; });
    slot = event.Connect([] {});
    event.Invoke();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(event.Count(), 1u);
}

TEST(LogTest, CapturesRecordMessagesVerbatimAndNest) {
    platform::LogCapture outer;
    platform::Log::Info("CANT FIND CELLS");
    {
        platform::LogCapture inner;
        platform::Log::Warning("Music id not found");
        // The inner capture starts empty: the message logged before it existed is not in it.
        EXPECT_EQ(inner.Entries().size(), 1u);
        EXPECT_EQ(inner.Entries()[0].level, platform::LogLevel::Warning);
    }
    EXPECT_EQ(outer.Count("CANT FIND CELLS"), 1);
    // The outer capture also received the warning logged while the inner one was active, and
    // Contains matches part of a message.
    EXPECT_TRUE(outer.Contains("id not found"));
    EXPECT_FALSE(outer.Contains("save file not found"));
}
