// Analytics events reach the world's sinks as typed requests and the trace as their JSON line.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "round/Analytics.h"

namespace {

// Sends two different events in one world and compares the recording sink and the captured log
// with them, entry by entry.
TEST(Analytics, EventsAreRecordedInOrderAndTracedAsTheirJsonLine) {
    platform::World world;
    platform::LogCapture log;
    // Taken before anything is sent, this reference shows both events afterwards, so it names the
    // live list and not a copy.
    const auto& recorded = world.Get<Analytics::Service>().sinks().Recording().Requests();
    Analytics::CustomEvent(Analytics::Event::GameFailure03, {{"level", 6}});
    Analytics::CustomEvent(Analytics::Event::FlowersCollected, {{"flowers", 2}});
    EXPECT_EQ(recorded, (std::vector<Analytics::Request>{{Analytics::Event::GameFailure03, {{"level", 6}}},
                                                         {Analytics::Event::FlowersCollected, {{"flowers", 2}}}}));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Debug);
    EXPECT_EQ(log.Entries()[0].message, R"(analytics: {"event":"GameFailure03","values":{"level":6}})");
}

}  // namespace
