// The world's activity count: tokens held and released, moved, held by routines however they
// end, and tokens that outlive their world.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/World.h"

using namespace platform;

namespace {

using Names = std::vector<std::string>;

// Tokens are counted one by one, not by name: two holds called "capture" give two entries.
TEST(Activity, BusyWhileAnyTokenIsHeldAndListsThemOldestFirst) {
    World world;
    Activity& activity = world.activity();
    EXPECT_FALSE(activity.Busy());
    {
        ActivityToken capture = activity.Hold("capture");
        ActivityToken shuffle = activity.Hold("shuffle");
        ActivityToken again = activity.Hold("capture");
        EXPECT_TRUE(capture.Holds());
        EXPECT_EQ(activity.BusyList(), (Names{"capture", "shuffle", "capture"}));
        // Releasing the oldest "capture" leaves "shuffle" in front of the newer one, so the
        // release took off this token's own entry and not just one with the same name.
        capture.Release();
        EXPECT_FALSE(capture.Holds());
        capture.Release();  // a second release counts nothing off
        EXPECT_EQ(activity.BusyList(), (Names{"shuffle", "capture"}));
        EXPECT_TRUE(activity.Busy());
    }
    // The two tokens still held were released by their destructors at the closing brace.
    EXPECT_FALSE(activity.Busy());
    EXPECT_EQ(activity.Count(), 0u);
}

TEST(Activity, AMovedTokenIsCountedOnceAndAssigningOverATokenReleasesIt) {
    World world;
    Activity& activity = world.activity();
    ActivityToken first = activity.Hold("throw");
    ActivityToken moved = std::move(first);
    EXPECT_FALSE(first.Holds());  // NOLINT(bugprone-use-after-move): what a moved-from one holds
    EXPECT_TRUE(moved.Holds());
    first.Release();  // the moved-from token no longer counts the work
    EXPECT_EQ(activity.BusyList(), (Names{"throw"}));

    ActivityToken other = activity.Hold("score update");
    // Two things happen here: "score update", which the target held, is released, and "throw"
    // changes hands without being counted again. Only "throw" is left.
    other = std::move(moved);
    EXPECT_EQ(activity.BusyList(), (Names{"throw"}));
    // Assigning an empty token works as a release.
    other = ActivityToken{};
    EXPECT_FALSE(activity.Busy());
}

// One way for a routine to end. The callback gets all it might need: the owner, the routine's
// handle and the flag the routine waits on. Each case uses only its own part.
struct RoutineEnd {
    const char* name;
    std::function<void(Component*, RoutineHandle, bool& done)> end;
};

void PrintTo(const RoutineEnd& c, std::ostream* out) { *out << c.name; }

class TokenInARoutine : public ::testing::TestWithParam<RoutineEnd> {};

TEST_P(TokenInARoutine, IsReleasedWhenTheRoutineEnds) {
    World world;
    Component* owner = world.Create("owner")->AddComponent<Component>();
    bool done = false;
    // The lambda is kept in a named variable because a coroutine reads its captures through the
    // lambda object, which must outlive the routine. The token is a local of the coroutine, so it
    // lives until the routine's frame is destroyed, whichever way that comes about.
    auto work = [&world, &done]() -> Routine {
        const ActivityToken busy = world.activity().Hold("slide pass");
        co_await Until{[&done] { return done; }};
    };
    const RoutineHandle handle = owner->StartRoutine(work());
    world.Step(1 / 60.f);
    ASSERT_EQ(world.activity().BusyList(), (Names{"slide pass"}));
    GetParam().end(owner, handle, done);
    // The finishing case needs this step so that the routine can see done and run to its end. The
    // destroyed owner needs it too, since destruction waits for the end of a frame.
    world.Step(1 / 60.f);
    EXPECT_FALSE(world.activity().Busy());
    EXPECT_FALSE(handle.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, TokenInARoutine,
    ::testing::Values(RoutineEnd{"Finishes", [](Component*, RoutineHandle, bool& done) { done = true; }},
                      RoutineEnd{"Stopped", [](Component* c, RoutineHandle h, bool&) { c->StopRoutine(h); }},
                      RoutineEnd{"AllStopped", [](Component* c, RoutineHandle, bool&) { c->StopAllRoutines(); }},
                      RoutineEnd{"OwnerDestroyed",
                                 [](Component* c, RoutineHandle, bool&) { c->world().Destroy(c->gameObject()); }}),
    [](const ::testing::TestParamInfo<RoutineEnd>& p) { return std::string(p.param.name); });

// A component that keeps a token as a member, freed with the world.
class Carrier : public Component {
public:
    ActivityToken flying;
};

TEST(Activity, TokensReleasedAfterTheirWorldIsGoneDoNothing) {
    auto world = std::make_unique<World>();
    ActivityToken outliving = world->activity().Hold("scene load");
    auto* carrier = world->Create("launcher")->AddComponent<Carrier>();
    carrier->flying = world->activity().Hold("seed in flight");
    bool done = false;
    // The world is captured by reference to the object, not through the unique_ptr. Nothing sets
    // done, so the routine is still waiting with its token when the world is freed.
    auto wait = [&w = *world, &done]() -> Routine {
        const ActivityToken busy = w.activity().Hold("capture");
        co_await Until{[&done] { return done; }};
    };
    carrier->StartRoutine(wait());
    // The three are the local token, the carrier's member and the routine's local. No step has
    // run, so StartRoutine itself must have carried the routine to its first wait.
    EXPECT_EQ(world->activity().Count(), 3u);
    world.reset();  // frees the member's and the routine's tokens on the way
    // The token still says it holds after the world is gone. Releasing it may only change the
    // token itself, as the count it belonged to no longer exists.
    EXPECT_TRUE(outliving.Holds());
    outliving.Release();
    EXPECT_FALSE(outliving.Holds());
}

}  // namespace
