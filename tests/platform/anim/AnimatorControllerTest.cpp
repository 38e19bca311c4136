/*
 * Checks how an Animator takes in a controller, by path or as JSON text, and what it is left with
 * when the load fails. Faulty input is fed in as small JSON strings, and a LogCapture made before
 * the load picks up the messages to compare. The fixture has already loaded anim/Example before
 * each case, so a failed load also shows that the earlier controller is dropped. The last cases
 * load working controllers and step the world to see them play.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"
#include "platform/core/Log.h"

using namespace platform;
using anim_test::ExampleAnimator;
using anim_test::kFrame;

namespace {

// A small controller with one extra state written by the case.
std::string WithState(const std::string& state) {
    // The caller's state is put after Idle in the layer Base, so passing another Idle makes a
    // duplicate, and a transition can name Idle as a valid target. The bool parameter flag gives
    // conditions something to refer to.
    return R"({"parameters": [{"name": "flag", "type": "bool"}],
               "layers": [{"name": "Base", "states": [{"name": "Idle"}, )" +
           state + "]}]}";
}

struct FaultCase {
    std::string json;
    std::string message;
};

}  // namespace

TEST_F(ExampleAnimator, ControllersLoadedByPathAreShared) {
    Animator* other = MakeCritter("other");
    // This compares addresses: both animators hold the same controller object, not equal copies.
    EXPECT_EQ(other->controller(), animator->controller());
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_EQ(animator->controller()->FindParameter("excitement"), 3);
    EXPECT_EQ(animator->controller()->FindParameter("missing"), -1);
}

TEST_F(ExampleAnimator, MissingControllerIsReportedAndLeavesNoStates) {
    LogCapture log;
    EXPECT_FALSE(animator->LoadController("anim/Missing"));
    EXPECT_TRUE(log.Contains("Animator controller 'anim/Missing' not found"));
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_EQ(animator->CurrentStateName(0), "");
    // With no controller loaded these calls must log and return, and the step must cope with an
    // animator that has no layers.
    animator->SetTrigger("pop");
    animator->Play("Default");
    world.Step(kFrame);
    EXPECT_TRUE(log.Contains("Animator on 'critter': no parameter 'pop' (no controller loaded)"));
    EXPECT_TRUE(log.Contains("Animator on 'critter': cannot play 'Default' (no controller loaded)"));
}

TEST_F(ExampleAnimator, FaultyControllerIsRejectedNamingTheFileAndThePlace) {
    const FaultCase cases[] = {
        {R"({"layers": [)", "Animator controller 'bad': not valid JSON ("},
        {"[]", "Animator controller 'bad': the top level must be an object"},
        {"{}", "Animator controller 'bad': \"layers\" must be a list of at least one layer"},
        {WithState(R"({"name": "Idle"})"), "Animator controller 'bad': layer 'Base', state 'Idle': is defined twice"},
        {WithState(R"({"name": "Go", "length": 0})"),
         "layer 'Base', state 'Go': \"length\" must be a number of seconds above 0"},
        {WithState(R"({"name": "Go", "transitions": [{"to": "Nowhere", "hasExitTime": true}]})"),
         "layer 'Base', state 'Go', transition 0 (to 'Nowhere'): \"to\" must name a state of the same layer"},
        {WithState(R"({"name": "Go", "transitions": [{"to": "Idle"}]})"),
         "layer 'Base', state 'Go', transition 0 (to 'Idle'): has neither conditions nor an exit time"},
        {WithState(R"({"name": "Go", "transitions": [{"to": "Idle", "conditions": [
                        {"parameter": "flag", "mode": "greater", "value": 1}]}]})"),
         "transition 0 (to 'Idle'), condition 0: mode 'greater' does not fit parameter 'flag'"},
        {WithState(R"({"name": "Go", "transitions": [{"to": "Idle", "conditions": [
                        {"parameter": "missing", "mode": "true"}]}]})"),
         "condition 0: \"parameter\" must name a parameter of the controller"},
        {WithState(R"({"name": "Go", "events": [{"time": 1.5, "operation": "Pop"}]})"),
         "state 'Go', event 0: \"time\" must be a normalised time from 0 to 1"},
    };
    for (const FaultCase& c : cases) {
        // The good controller is loaded again each round, so the zero layer count below comes from
        // this rejection and not the last one. The capture starts after it, so the first entry
        // belongs to the faulty load.
        ASSERT_TRUE(animator->LoadController("anim/Example"));
        LogCapture log;
        EXPECT_FALSE(animator->LoadControllerJson(c.json, "bad"));
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries().front().level, LogLevel::Error);
        EXPECT_EQ(animator->layerCount(), 0);
        EXPECT_FALSE(animator->IsInState("Default"));
        world.Step(kFrame);
    }
}

TEST_F(ExampleAnimator, MisspeltKeyIsNamedInAWarning) {
    LogCapture log;
    // With the key misspelt, the transition has neither conditions nor an exit time, so the load
    // fails; the warning points to the real cause.
    EXPECT_FALSE(animator->LoadControllerJson(
        WithState(R"({"name": "Go", "transitions": [{"to": "Idle", "hasExitime": true}]})"), "typo"));
    EXPECT_TRUE(
        log.Contains("Animator controller 'typo': layer 'Base', state 'Go', transition 0 (to 'Idle'): "
                     "unknown key 'hasExitime' ignored"));
}

TEST_F(ExampleAnimator, UnregisteredBehaviourIsReportedAndTheStateStillPlays) {
    LogCapture log;
    ASSERT_TRUE(animator->LoadControllerJson(
        R"({"layers": [{"states": [{"name": "Idle", "loop": true, "behaviours": ["Nobody"]}]}]})", "lonely"));
    EXPECT_TRUE(log.Contains("no state behaviour 'Nobody' is registered (state 'Idle' of lonely)"));
    // The state gives no length; half a second bringing it to 0.5 shows that it defaults to one
    // second.
    world.Step(0.5f);
    EXPECT_NEAR(animator->CurrentNormalizedTime(), 0.5, 1e-3);
}

TEST_F(ExampleAnimator, ExitTimeBelowOneInALoopIsReachedEveryLoop) {
    ASSERT_TRUE(animator->LoadControllerJson(R"({
        "parameters": [{"name": "go", "type": "bool"}],
        "layers": [{"states": [
            {"name": "Idle", "loop": true,
             "transitions": [{"to": "Wave", "hasExitTime": true, "exitTime": 0.5,
                              "conditions": [{"parameter": "go", "mode": "true"}]}]},
            {"name": "Wave", "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}]}]})",
                                             "loops"));
    // The exit points lie at 0.5, 1.5 and so on. The clock goes to 0.6 with the condition unmet,
    // to 0.9 with it met but no exit point crossed, then to 1.6.
    world.Step(0.6f);
    animator->SetBool("go", true);
    world.Step(0.3f);  // the condition holds, but this loop's exit point has gone by
    EXPECT_TRUE(animator->IsInState("Idle"));
    world.Step(0.7f);  // through 1.5
    EXPECT_TRUE(animator->IsInState("Wave"));
}
