/*
 * Checks when asynchronous text loads become visible. Reads go on in the background, but results,
 * callbacks and most complaints wait for the poll within World::Step(), on the main thread. Tests
 * start a request through Resources, look at it before the step, step, and look again. WaitAll(),
 * the end of a world and the absence of one are the cases that complete, or give up, without a
 * frame.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TempDataDir.h"
#include "platform/core/Log.h"
#include "platform/resources/ResourceSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;

class ResourceAsyncTest : public ::testing::Test {
protected:
    World world;  // first: the data folder is the world's
    TempDataDir data;
    LogCapture log;
    ResourceSystem& system = world.Get<ResourceSystem>();
    // True only while the world is being stepped, so a callback can tell whether it runs inside
    // the frame's poll.
    bool stepping = false;

    void Step() {
        stepping = true;
        world.Step(kFrame);
        stepping = false;
    }
};

}  // namespace

TEST_F(ResourceAsyncTest, CompletesAtTheFramesPollOnTheMainThread) {
    data.Write("lang/English.json", R"({"items":[]})");
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> seen;
    auto request = Resources::LoadTextAsync("lang/English");
    request->OnComplete([&](const ResourceRequest& done) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        // Together with the thread check, this shows that the callback runs from the poll and not
        // from the reading thread.
        EXPECT_TRUE(stepping);
        seen.push_back(done.text().value_or("none"));
    });

    // However long the read takes, nothing shows before the frame's end.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_FALSE(request->text());
    EXPECT_FALSE(Resources::IsLoaded("lang/English"));

    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(request->text(), R"({"items":[]})");
    EXPECT_EQ(seen, std::vector<std::string>{R"({"items":[]})"});
    EXPECT_TRUE(Resources::IsLoaded("lang/English"));  // a later LoadText is served from the cache

    Step();
    // Still one entry: a later poll must not call the callback again.
    EXPECT_EQ(seen.size(), 1u);
    bool late = false;
    request->OnComplete([&](const ResourceRequest&) { late = true; });
    EXPECT_TRUE(late);  // a callback added after completion runs at once
}

TEST_F(ResourceAsyncTest, WithoutWaitingAPollPublishesOnlyFinishedReads) {
    // By default a poll waits for outstanding reads, which is why the other tests can count on a
    // single Step().
    system.SetWaitForReads(false);
    data.Write("a.txt", "alpha");
    auto request = Resources::LoadTextAsync("a");
    // Even a read that has had time to finish stays unpublished until a poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(request->isDone());
    // The read may need several frames now. The bound turns one that never finishes into a
    // failure, not an endless loop.
    for (int frame = 0; frame < 1000 && !request->isDone(); ++frame) {
        Step();
        if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(request->text(), "alpha");
}

TEST_F(ResourceAsyncTest, ProblemsAreToldAtThePollNotFromTheReadingThread) {
    // The explicit length of 3 keeps the zero byte; without it the string would end after "a" and
    // be valid text.
    data.Write("binary.json", std::string("a\0b", 3));
    auto notText = Resources::LoadTextAsync("binary");
    auto missing = Resources::LoadTextAsync("nowhere");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(log.Contains("is not text"));

    Step();
    EXPECT_TRUE(notText->isDone());
    EXPECT_FALSE(notText->text());
    EXPECT_TRUE(log.Contains("binary.json\" is not text"));
    EXPECT_TRUE(missing->isDone());
    // A missing file completes like any other request, just without text.
    EXPECT_FALSE(missing->text());
}

TEST_F(ResourceAsyncTest, RefusedPathIsToldAtOnceAndCompletesEmptyAtThePoll) {
    // The file really exists outside the folder, so the empty result comes from the refusal and
    // not from a missing file.
    data.Write("../secret.json", "x");
    auto request = Resources::LoadTextAsync("../secret");
    EXPECT_TRUE(log.Contains("is outside the data folder; refused"));
    EXPECT_FALSE(request->isDone());
    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->text());
}

TEST_F(ResourceAsyncTest, CachedTextStillCompletesAtThePoll) {
    data.Write("a.json", "cached");
    ASSERT_EQ(Resources::LoadText("a"), "cached");
    // Changing the file after the first load tells the two sources apart: "cached" can only come
    // from memory.
    data.Write("a.json", "on disk");
    auto request = Resources::LoadTextAsync("a");
    EXPECT_FALSE(request->isDone());
    Step();
    EXPECT_EQ(request->text(), "cached");
}

TEST_F(ResourceAsyncTest, LoadStartedByACallbackCompletesAtTheNextPoll) {
    data.Write("first.json", "1");
    data.Write("second.json", "2");
    std::shared_ptr<ResourceRequest> second;
    auto first = Resources::LoadTextAsync("first");
    // The new request is started in the middle of a poll and must not be completed by that same
    // poll.
    first->OnComplete([&](const ResourceRequest&) { second = Resources::LoadTextAsync("second"); });
    Step();
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isDone());
    Step();
    EXPECT_EQ(second->text(), "2");
}

TEST_F(ResourceAsyncTest, WaitAllCompletesEveryReadAndTheLoadsTheyStart) {
    data.Write("a.json", "a");
    data.Write("b.json", "b");
    std::shared_ptr<ResourceRequest> chained;
    auto request = Resources::LoadTextAsync("a");
    request->OnComplete([&](const ResourceRequest&) { chained = Resources::LoadTextAsync("b"); });
    // One call has to go round again for the load that the callback starts, with no step in
    // between.
    system.WaitAll();
    EXPECT_EQ(request->text(), "a");
    ASSERT_TRUE(chained);
    EXPECT_EQ(chained->text(), "b");
    EXPECT_EQ(system.PendingCount(), 0u);
}

TEST(ResourceAsyncTeardownTest, AWorldGoingAwayWaitsForItsReadsAndLeavesRequestsUndone) {
    // Declared outside the block so that it outlives the world and can be examined afterwards.
    std::shared_ptr<ResourceRequest> request;
    bool called = false;
    {
        World world;
        TempDataDir data;
        data.Write("a.json", "a");
        request = Resources::LoadTextAsync("a");
        request->OnComplete([&](const ResourceRequest&) { called = true; });
    }
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(called);
}

TEST(ResourceAsyncNoWorldTest, WithoutAWorldTheRequestCompletesAtOnce) {
    TempDataDir data;
    data.Write("a.json", "a");
    // A world left over from another test would make the request wait for a poll that nobody runs.
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    // With no frames to poll in, the text has to be read before the call returns.
    auto request = Resources::LoadTextAsync("a");
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "a");
}
