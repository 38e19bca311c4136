/*
 * Drives the example animator through parameters, triggers, Play and steps of the world, and
 * checks the states, clocks, events and behaviour calls that result. Setting a parameter stores
 * and records it; transitions are taken when the world is stepped, so cases set, step and then
 * look. Some use many small frames and others one long step, because what fires together depends
 * on how much time a pass covers. Expected times follow from the state lengths in the example
 * data, such as 1 s for Default and 0.5 s for Pop.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "platform/core/Log.h"

using namespace platform;
using anim_test::ExampleAnimator;
using anim_test::kFrame;
using anim_test::Watcher;
using ::testing::ElementsAre;

namespace {

// Takes the states of one layer out of the animator's record, in the order they were entered. The
// default state entered on loading counts too, which is why the list checked below starts with it.
std::vector<std::string> StatesEntered(const Animator& a, int layer) {
    std::vector<std::string> names;
    for (const AnimatorRecordEntry& e : a.Record()) {
        if (e.kind == AnimatorRecordKind::State && e.layer == layer) names.push_back(e.name);
    }
    return names;
}

}  // namespace

TEST_F(ExampleAnimator, StartsEveryLayerInItsDefaultState) {
    EXPECT_TRUE(animator->IsInState("Default", 0));
    EXPECT_TRUE(animator->IsInState("Red", 1));
    EXPECT_EQ(animator->LayerIndex("Colour"), 1);
}

TEST_F(ExampleAnimator, TriggerIsConsumedByOneTransition) {
    animator->SetTrigger("pop");
    EXPECT_TRUE(animator->GetBool("pop"));
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Pop"));
    EXPECT_FALSE(animator->GetBool("pop"));
    Run(1.0f);  // back in Default, which must not pop a second time
    EXPECT_TRUE(animator->IsInState("Default"));
    EXPECT_EQ(animator->RecordCount(AnimatorRecordKind::State, "Pop"), 1);
}

TEST_F(ExampleAnimator, TriggerWaitsForAStateThatUsesIt) {
    animator->SetBool("InBubble", true);
    world.Step(kFrame);
    animator->SetTrigger("pop");
    Run(0.5f);
    EXPECT_TRUE(animator->IsInState("Bubble"));
    EXPECT_TRUE(animator->GetBool("pop"));

    animator->SetBool("InBubble", false);
    // Leaving Bubble and popping need a step each, because the layer does not take both
    // transitions in one pass.
    world.Step(kFrame);  // Bubble -> Default
    world.Step(kFrame);  // Default -> Pop, using the trigger up
    EXPECT_TRUE(animator->IsInState("Pop"));
    EXPECT_FALSE(animator->GetBool("pop"));
}

TEST_F(ExampleAnimator, ResetTriggerCancelsAWaitingTrigger) {
    animator->SetTrigger("pop");
    animator->ResetTrigger("pop");
    Run(0.2f);
    EXPECT_TRUE(animator->IsInState("Default"));
}

TEST_F(ExampleAnimator, ExitTimeReturnsToTheDefaultState) {
    animator->SetTrigger("pop");
    world.Step(kFrame);
    // 0.45 s is 27 frames, so Pop, 0.5 s long, stands at about 0.9. The next 0.1 s carries it past
    // its end and leaves Default just a few frames in.
    Run(0.45f);
    EXPECT_TRUE(animator->IsInState("Pop"));
    EXPECT_GT(animator->CurrentNormalizedTime(), 0.85f);
    Run(0.1f);
    EXPECT_TRUE(animator->IsInState("Default"));
    EXPECT_LT(animator->CurrentNormalizedTime(), 0.2f);
    EXPECT_THAT(StatesEntered(*animator, 0), ElementsAre("Default", "Pop", "Default"));
}

TEST_F(ExampleAnimator, PlayAtANormalisedTimeSkipsTheEventsBeforeIt) {
    animator->Play("Default", 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->CurrentNormalizedTime(), 0.5f);
    // From 0.5 to 0.8 the clock passes Land but not Bounce, which lies earlier in the loop; going
    // on to 1.3 passes Bounce of the next loop.
    Run(0.3f);
    EXPECT_EQ(events->Count("Bounce"), 0);
    EXPECT_EQ(events->Count("Land"), 1);
    Run(0.5f);  // into the second loop
    EXPECT_EQ(events->Count("Bounce"), 1);
}

TEST_F(ExampleAnimator, PlayFindsTheLayerThatHasTheState) {
    animator->Play("Blue");
    EXPECT_TRUE(animator->IsInState("Blue", 1));
    EXPECT_TRUE(animator->IsInState("Default", 0));

    LogCapture log;
    animator->Play("Nowhere");
    // Red exists, but in layer 1; naming layer 0 limits the search to that layer.
    animator->Play("Red", 0);
    EXPECT_TRUE(log.Contains("Animator on 'critter': has no state 'Nowhere'"));
    EXPECT_TRUE(log.Contains("Animator on 'critter': has no state 'Red'"));
    EXPECT_TRUE(animator->IsInState("Blue", 1));
}

TEST_F(ExampleAnimator, LoopingEventsFireInEveryLoopAndOncePerPass) {
    // This is two full loops and a tenth of the third, which ends before Bounce comes round again.
    Run(2.1f);
    EXPECT_EQ(events->Count("Bounce"), 2);
    EXPECT_EQ(events->Count("Land"), 2);

    world.Step(3.0f);  // three loops in one pass still call each event once
    EXPECT_EQ(events->Count("Bounce"), 3);
    EXPECT_EQ(events->Count("Land"), 3);

    animator->Play("Default", 0, 0.9f);
    world.Step(0.4f);  // across the wrap, to 1.3
    EXPECT_EQ(events->Count("Bounce"), 4);
    EXPECT_EQ(events->Count("Land"), 3);
}

TEST_F(ExampleAnimator, EventsOfOnePassFireInTimeOrderAcrossTheWrap) {
    // The events are listed out of time order, so the order they fire in cannot come from the
    // list.
    ASSERT_TRUE(animator->LoadControllerJson(R"({"layers": [{"states": [{"name": "Idle", "loop": true,
        "events": [{"time": 0.9, "operation": "Popped"}, {"time": 0.1, "operation": "Bounce"},
                   {"time": 0.5, "operation": "Land"}]}]}]})"));
    animator->Play("Idle", 0, 0.4f);
    world.Step(0.8f);  // 0.5, 0.9, then 1.1
    EXPECT_THAT(events->order, ElementsAre("Land", "Popped", "Bounce"));
}

TEST_F(ExampleAnimator, EventsAtTheStartAndEndOfAOneShotStateFireOnce) {
    animator->SetTrigger("pop");
    world.Step(kFrame);
    Run(1.0f);  // the pass that reaches the end also leaves the state
    EXPECT_EQ(events->Count("PopStart"), 1);
    EXPECT_EQ(events->Count("Popped"), 1);
}

TEST_F(ExampleAnimator, AnEventThatJumpsEndsThePassOfItsLayer) {
    events->DefineOperation("Bounce", [this] { animator->Play("Bubble"); });
    // One long step is needed: in single frames Bounce and Land would fall into different passes,
    // and the jump would have nothing left to cut off.
    world.Step(1.0f);  // passes Bounce, then would pass Land
    EXPECT_TRUE(animator->IsInState("Bubble"));
    EXPECT_EQ(events->Count("Land"), 0);
}

TEST_F(ExampleAnimator, EventWithoutReceiverWarnsOnce) {
    LogCapture log;
    GameObject* bare = world.Create("bare");
    auto* a = bare->AddComponent<Animator>();
    ASSERT_TRUE(a->LoadController("anim/Example"));
    Run(2.1f);
    EXPECT_EQ(log.Count("Animator on 'bare': event 'Bounce' of state 'Default' has no receiver"), 1);
}

TEST_F(ExampleAnimator, BehavioursEnterUpdateAndExitInOrderEachWithItsOwnInstance) {
    MakeCritter("other");
    world.Step(kFrame);
    animator->SetTrigger("pop");
    world.Step(kFrame);
    // In the pass that takes the transition, the state being left is still updated first and then
    // exited. Animators run in the order they were made, so critter finishes its pass before other
    // starts.
    EXPECT_THAT(Watcher::Log(), ElementsAre("critter:enter1 L0", "other:enter1 L0",    //
                                            "critter:update1 L0", "other:update1 L0",  //
                                            "critter:update2 L0", "critter:exit1 L0",  //
                                            "other:update2 L0"));
    Watcher::Log().clear();
    Run(0.55f);  // Pop ends; Default is entered again
    // enter2 shows that an instance is kept when its state is entered again. The other critter
    // never left Default, so 0.55 s adds 33 updates to its 2.
    EXPECT_THAT(Watcher::Log(), ::testing::Contains("critter:enter2 L0"));
    EXPECT_EQ(Watcher::Log().back(), "other:update" + std::to_string(2 + 33) + " L0");
}

TEST_F(ExampleAnimator, ParametersOfEveryKindDriveTheirConditions) {
    animator->SetInteger("color", 1);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Blue", 1));
    animator->SetInteger("color", 2);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Red", 1));

    animator->SetFloat("excitement", 0.9f);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Excited"));
    animator->SetFloat("excitement", 0.5f);  // "less than 0.5" does not hold at 0.5
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Excited"));
    animator->SetFloat("excitement", 0.2f);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("Default"));
    EXPECT_EQ(animator->GetInteger("color"), 2);
    EXPECT_FLOAT_EQ(animator->GetFloat("excitement"), 0.2f);
}

TEST_F(ExampleAnimator, AnyStateTransitionDoesNotRestartItsTarget) {
    animator->SetBool("InBubble", true);
    // The condition holds in every frame; restarting each time would keep the clock near 0. Bubble
    // is 2 s long, so after 1 s it is near 0.5.
    Run(1.0f);
    EXPECT_TRUE(animator->IsInState("Bubble"));
    EXPECT_GT(animator->CurrentNormalizedTime(), 0.45f);
    EXPECT_EQ(animator->RecordCount(AnimatorRecordKind::State, "Bubble"), 1);
}

TEST_F(ExampleAnimator, CurrentStateLengthIsTheStatesOwnAtSpeedOne) {
    struct Case {
        const char* state;
        int layer;
        float length;
    };
    for (const Case& c : {Case{"Default", 0, 1.0f}, Case{"Pop", 0, 0.5f}, Case{"Excited", 0, 0.4f},
                          Case{"Bubble", 0, 2.0f}, Case{"Blue", 1, 1.0f}}) {
        animator->Play(c.state, c.layer);
        // Excited plays at speed 2 but still reports 0.4 s, since speed does not shorten the
        // length given here.
        EXPECT_FLOAT_EQ(animator->CurrentStateLength(c.layer), c.length) << c.state;
    }
    EXPECT_EQ(animator->CurrentStateLength(5), 0.0f);
}

TEST_F(ExampleAnimator, SpeedAndTimeScaleRunItFasterOrSlower) {
    animator->SetSpeed(2);
    // 0.25 s at speed 2 gives 0.5; then 0.5 s at half time scale adds 0.25. Later, 0.1 s at the
    // state's speed of 2 is 0.2 s of a 0.4 s state, so 0.5 again.
    Run(0.25f);
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.5, 1e-3);
    animator->SetSpeed(1);
    world.clock().timeScale = 0.5f;
    Run(0.5f);
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.75, 1e-3);
    world.clock().timeScale = 1;

    animator->SetFloat("excitement", 0.9f);
    world.Step(kFrame);
    Run(0.1f);  // a state of 0.4 s at speed 2
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.5, 1e-3);
}

TEST_F(ExampleAnimator, DisabledOrInactiveAnimatorStandsStill) {
    Run(0.1f);
    const float before = animator->CurrentNormalizedTime();
    animator->SetEnabled(false);
    Run(1.0f);
    // Deactivating comes before enabling, so the animator has no moment when it could run, and
    // each of the two switches is shown to stop it alone.
    animator->gameObject()->SetActive(false);
    animator->SetEnabled(true);
    Run(1.0f);
    EXPECT_EQ(animator->CurrentNormalizedTime(), before);
    EXPECT_EQ(events->Count("Bounce"), 0);

    animator->gameObject()->SetActive(true);
    // The clock goes on from 0.1 to 0.3 without making up the lost time, and passes Bounce on the
    // way.
    Run(0.2f);
    EXPECT_NEAR(animator->CurrentNormalizedTime(), before + 0.2f, 1e-3);
    EXPECT_EQ(events->Count("Bounce"), 1);
}

TEST_F(ExampleAnimator, RecordKeepsEveryParameterSetAndStateEntered) {
    // The record already holds the default states entered on loading.
    animator->ClearRecord();
    animator->SetBool("InBubble", true);
    animator->SetInteger("color", 1);
    animator->SetFloat("excitement", 0.25f);
    animator->SetTrigger("pop");
    animator->ResetTrigger("pop");
    animator->SetBool("unknown", false);  // what the game asked for, even if it is not there
    world.Step(kFrame);
    using K = AnimatorRecordKind;
    // An entry is kind, name, value and layer. Parameter entries have layer -1, state entries have
    // value 0, and the two states come in layer order.
    EXPECT_THAT(
        animator->Record(),
        ElementsAre(AnimatorRecordEntry{K::Bool, "InBubble", 1, -1}, AnimatorRecordEntry{K::Int, "color", 1, -1},
                    AnimatorRecordEntry{K::Float, "excitement", 0.25, -1},
                    AnimatorRecordEntry{K::Trigger, "pop", 1, -1}, AnimatorRecordEntry{K::ResetTrigger, "pop", 0, -1},
                    AnimatorRecordEntry{K::Bool, "unknown", 0, -1}, AnimatorRecordEntry{K::State, "Bubble", 0, 0},
                    AnimatorRecordEntry{K::State, "Blue", 0, 1}));
}

TEST_F(ExampleAnimator, UnknownOrMistypedParameterWarnsOncePerName) {
    LogCapture log;
    animator->SetBool("nope", true);
    animator->SetBool("nope", false);
    EXPECT_EQ(animator->GetInteger("nope"), 0);
    animator->SetInteger("InBubble", 3);
    animator->SetInteger("InBubble", 4);
    EXPECT_EQ(log.Count("Animator on 'critter': no parameter 'nope'"), 1);
    EXPECT_EQ(log.Count("Animator on 'critter': parameter 'InBubble' is a bool, not an int"), 1);
    EXPECT_FALSE(animator->GetBool("InBubble"));
    EXPECT_FALSE(animator->HasParameter("nope"));
}

namespace {

// Swaps its animator's controller from inside its own callback, then still uses its fields.
class Swapper : public StateBehaviour {
public:
    // Loading replaces the controller that this behaviour belongs to while its callback runs, so
    // the animator has to keep the instance alive until the callback returns; swaps_ is used after
    // the load to test that. The new controller has no parameter swaps, but the attempt is still
    // recorded.
    void OnStateUpdate(Animator& a, int) override {
        a.LoadControllerJson(R"({"layers": [{"states": [{"name": "After", "loop": true}]}]})", "after");
        ++swaps_;
        a.SetInteger("swaps", swaps_);
    }

private:
    int swaps_ = 0;
};

}  // namespace

TEST_F(ExampleAnimator, BehaviourMayReplaceTheControllerItBelongsTo) {
    Animator::RegisterBehaviour("Swapper", [] { return std::make_unique<Swapper>(); });
    // The second layer matters: the pass starts with two layers and has one after the swap, so it
    // must not go on to the old second one. After has no behaviour, so the second step swaps
    // nothing.
    ASSERT_TRUE(animator->LoadControllerJson(
        R"({"layers": [{"states": [{"name": "Before", "behaviours": ["Swapper"]}]},
                       {"states": [{"name": "Second"}]}]})",
        "before"));
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(animator->IsInState("After"));
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_EQ(animator->RecordCount(AnimatorRecordKind::Int, "swaps"), 1);
}
