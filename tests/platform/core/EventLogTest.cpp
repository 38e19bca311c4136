#include <gtest/gtest.h>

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
        event.Remove(second);
        event.Add([&] { calls.push_back('c'); });
    });
    second = event.Add([&] { calls.push_back('b'); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<char>{'a'}));  // b was removed, c waits for the next invoke
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls.front(), 'a');
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'c'), 1);
}

TEST(LogTest, CapturesRecordMessagesVerbatimAndNest) {
    platform::LogCapture outer;
    platform::Log::Info("CANT FIND CELLS");
    {
        platform::LogCapture inner;
        platform::Log::Warning("Music id not found");
        EXPECT_EQ(inner.Entries().size(), 1u);
        EXPECT_EQ(inner.Entries()[0].level, platform::LogLevel::Warning);
    }
    EXPECT_EQ(outer.Count("CANT FIND CELLS"), 1);
    EXPECT_TRUE(outer.Contains("id not found"));
    EXPECT_FALSE(outer.Contains("save file not found"));
}
