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

namespace {

// Wakes the animators it is given when its own animation's event calls "Bounce".
class Waker : public platform::Component {
public:
    std::vector<platform::Animator*> sleepers;

protected:
    void Awake() override {
        DefineOperation("Bounce", [this] {
            for (platform::Animator* sleeper : sleepers) sleeper->SetBool("wake", true);
        });
        DefineOperation("Land", [] {});
    }
};

}  // namespace

// Resting animators are passed over, in their places: their clocks read right while they
// rest, at the speed they rest at, and one woken in the middle of a pass acts as it would
// have: in this frame if the pass has not reached it yet, in the next if it has.
TEST_F(ExampleAnimator, ARestingAnimatorKeepsItsClockAndItsPlaceInThePass) {
    platform::Animator* early = animator;
    ASSERT_TRUE(early->LoadControllerJson(kWaiting, "waiting"));
    auto* waker = world.Create("waker")->AddComponent<Waker>();
    auto* caller = waker->gameObject()->AddComponent<platform::Animator>();
    ASSERT_TRUE(caller->LoadControllerJson(kWaiting, "waiting"));
    platform::Animator* late = MakeCritter("late");
    ASSERT_TRUE(late->LoadControllerJson(kWaiting, "waiting"));
    waker->sleepers = {early, late};
    Frames(world, 30);
    ASSERT_TRUE(early->IsInState("Rest"));
    ASSERT_TRUE(late->IsInState("Rest"));

    const float rested = early->CurrentNormalizedTime();
    EXPECT_NEAR(late->CurrentNormalizedTime(), rested, 1e-5);
    early->SetSpeed(2);
    Frames(world, 10);
    EXPECT_NEAR(early->CurrentNormalizedTime(), rested + 2.0f, 1e-4);
    EXPECT_NEAR(late->CurrentNormalizedTime(), rested + 1.0f, 1e-4);
    early->SetSpeed(1);

    caller->Play("Awake");  // its event at 0.5 wakes the other two in the fifth pass from now
    Frames(world, 4);
    const float before = early->CurrentNormalizedTime();
    Frames(world, 1);
    EXPECT_TRUE(early->IsInState("Rest")) << "the pass had gone by it: it wakes in the next";
    EXPECT_NEAR(early->CurrentNormalizedTime(), before + 0.1f, 1e-4);
    EXPECT_TRUE(late->IsInState("Awake")) << "the pass had not reached it yet";
    Frames(world, 1);
    EXPECT_TRUE(early->IsInState("Awake"));

    waker->sleepers.clear();
    late->SetBool("wake", false);
    late->SetTrigger("poke");
    Frames(world, 30);
    ASSERT_TRUE(late->IsInState("Rest"));
    late->SetEnabled(false);
    const float stopped = late->CurrentNormalizedTime();
    Frames(world, 10);
    EXPECT_EQ(late->CurrentNormalizedTime(), stopped) << "a disabled animator stands still";
    late->SetEnabled(true);
    Frames(world, 10);
    EXPECT_NEAR(late->CurrentNormalizedTime(), stopped + 1.0f, 1e-4);
}
