// An animator whose state has nothing left to do but wait for a parameter rests: only its clock
// moves. Resting must never change what it does.
#include <gtest/gtest.h>

#include "AnimatorFixture.h"

using anim_test::ExampleAnimator;

namespace {

constexpr const char* kWaiting = R"({
    "parameters": [{"name": "wake", "type": "bool"}, {"name": "poke", "type": "trigger"},
                   {"name": "mood", "type": "float"}],
    "layers": [{"states": [
        {"name": "Settle", "length": 1, "events": [{"time": 0.5, "operation": "Land"}],
         "transitions": [{"to": "Rest", "hasExitTime": true, "exitTime": 2}]},
        {"name": "Rest", "length": 1,
         "transitions": [{"to": "Awake", "conditions": [{"parameter": "wake", "mode": "true"}]},
                         {"to": "Glad", "conditions": [{"parameter": "mood", "mode": "greater", "value": 0.5}]}]},
        {"name": "Awake", "length": 1, "loop": true, "events": [{"time": 0.5, "operation": "Bounce"}]},
        {"name": "Glad", "length": 1}],
      "anyState": [{"to": "Settle", "conditions": [{"parameter": "poke", "mode": "trigger"}]}]}]})";

void Frames(platform::World& world, int count) {
    for (int i = 0; i < count; ++i) world.Step(0.1f);
}

}  // namespace

TEST_F(ExampleAnimator, AWaitingStateStillReachesItsEventAndExitTimeAndWakesOnEachKindOfParameter) {
    ASSERT_TRUE(animator->LoadControllerJson(kWaiting, "waiting"));
    Frames(world, 10);  // past the event at 0.5, waiting for the exit time at 2
    EXPECT_EQ(events->Count("Land"), 1);
    EXPECT_TRUE(animator->IsInState("Settle"));
    Frames(world, 11);
    ASSERT_TRUE(animator->IsInState("Rest"));

    Frames(world, 50);  // long enough to rest; its clock goes on
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 5.0, 0.15);
    animator->SetBool("wake", true);
    Frames(world, 1);
    EXPECT_TRUE(animator->IsInState("Awake"));
    Frames(world, 30);  // a loop with an event never rests
    EXPECT_EQ(events->Count("Bounce"), 3);

    animator->SetBool("wake", false);
    animator->SetTrigger("poke");
    Frames(world, 1);
    EXPECT_TRUE(animator->IsInState("Settle"));
    Frames(world, 40);
    ASSERT_TRUE(animator->IsInState("Rest"));
    animator->SetFloat("mood", 0.9f);
    Frames(world, 1);
    EXPECT_TRUE(animator->IsInState("Glad"));
}

TEST_F(ExampleAnimator, PlayMovesARestingLayerAndItPlaysOnFromThere) {
    ASSERT_TRUE(animator->LoadControllerJson(kWaiting, "waiting"));
    Frames(world, 60);
    ASSERT_TRUE(animator->IsInState("Rest"));
    animator->Play("Settle", 0, 0.2f);
    Frames(world, 4);
    EXPECT_EQ(events->Count("Land"), 2);
    Frames(world, 20);
    EXPECT_TRUE(animator->IsInState("Rest"));
}
