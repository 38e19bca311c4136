/*
 * Drives routines and named delayed calls by stepping a World in fixed frames and checking when
 * each body resumes. StartRoutine runs a body inside the call up to its first wait; after that it
 * moves on only while world.Step runs. Bodies report through locals or the fixture's trace,
 * captured by reference, and the tests compare these with the frame count. Stopping, deactivating
 * or destroying the owner must leave its waiting bodies unresumed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// The f suffix makes this a float division; 1 / 60 in integers would be 0 and time would stand
// still.
constexpr float kFrame = 1 / 60.f;

class RoutineTest : public ::testing::Test {
protected:
    // Must be declared before owner, whose initializer creates an object in it.
    World world;
    Component* owner = world.Create("owner")->AddComponent<Component>();
    std::vector<std::string> trace;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    long Frame() const { return world.clock().frameCount; }
};

}  // namespace

TEST_F(RoutineTest, StartsAtOnceAndEachWaitResumesWhenDue) {
    bool flag = false;
    std::vector<long> frames;
    // The captures live in the lambda object, not in the coroutine, so the lambda must be a named
    // local that outlives each resume. Calling a temporary lambda would leave the body with
    // dangling captures.
    auto routine = [&]() -> Routine {
        frames.push_back(Frame());  // 0: started in the caller's frame
        co_await NextFrame();
        frames.push_back(Frame());  // 1
        co_await Seconds{0.1f};
        frames.push_back(Frame());  // first frame at or past 0.1 s later
        co_await Until{[&] { return flag; }};
        frames.push_back(Frame());
        co_await EndOfFrame();
        frames.push_back(Frame());  // same frame as the Until
    };
    owner->StartRoutine(routine());
    EXPECT_EQ(frames, (std::vector<long>{0}));
    Frames(1);
    EXPECT_EQ(frames, (std::vector<long>{0, 1}));
    Frames(5);  // frame 6: t = 0.1, short of 1/60 + 0.1
    EXPECT_EQ(frames.size(), 2u);
    // Frame 7 is at 7/60 = 0.1167 s, which is when the wait begun at 1/60 s falls due.
    Frames(1);
    EXPECT_EQ(frames.back(), 7);
    // Frames 8 to 10 pass with the flag still false, so nothing is added.
    Frames(3);
    EXPECT_EQ(frames.size(), 3u);
    // Frame 11 sees the flag, and the end-of-frame wait finishes within that frame, hence 11
    // twice.
    flag = true;
    Frames(1);
    EXPECT_EQ(frames, (std::vector<long>{0, 1, 7, 11, 11}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
    auto child = [&](float wait) -> Routine {
        trace.emplace_back("child start");
        co_await Seconds{wait};
        trace.emplace_back("child end");
    };
    auto instant = [&]() -> Routine {
        trace.emplace_back("instant");
        co_return;
    };
    auto parent = [&]() -> Routine {
        co_await instant();
        trace.emplace_back("after instant");
        co_await child(0.05f);
        trace.emplace_back("parent end");
    };
    RoutineHandle handle = owner->StartRoutine(parent());
    // No frame has been stepped yet: instant has no wait, so parent runs straight through it and
    // into child's first wait.
    EXPECT_EQ(trace, (std::vector<std::string>{"instant", "after instant", "child start"}));
    EXPECT_TRUE(handle.IsRunning());
    // 0.05 s is three frames; the fourth leaves room for rounding.
    Frames(4);
    EXPECT_EQ(trace.back(), "parent end");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitingForAStartedRoutineHandle) {
    auto slow = [&]() -> Routine { co_await Seconds{0.2f}; };
    RoutineHandle slowHandle = owner->StartRoutine(slow());
    long doneAt = -1;
    // The handle is taken by value because parameters are copied into the coroutine and stay valid
    // across its waits.
    auto waiter = [&](RoutineHandle target) -> Routine {
        co_await target;
        doneAt = Frame();
    };
    owner->StartRoutine(waiter(slowHandle));
    // 0.2 s is 12 frames, so after 11 the waiter must still be suspended.
    Frames(11);
    EXPECT_EQ(doneAt, -1);
    Frames(2);
    EXPECT_EQ(doneAt, 12);  // resumed in the same frame the awaited routine ended
}

TEST_F(RoutineTest, StopAllEndsEveryWaitingRoutineOfThatComponentOnly) {
    Component* other = world.Create("other")->AddComponent<Component>();
    int resumed = 0;
    auto wait = [&](float t) -> Routine {
        co_await Seconds{t};
        ++resumed;
    };
    owner->StartRoutine(wait(0.05f));
    owner->StartRoutine(wait(0.5f));
    other->StartRoutine(wait(0.05f));
    Frames(1);
    owner->StopAllRoutines();
    // One second, well past both of the owner's waits, so the single resume counted is the other
    // component's.
    Frames(60);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStoppingItsOwnComponentEndsAtItsNextWait) {
    int steps = 0;
    auto self = [&]() -> Routine {
        co_await NextFrame();
        ++steps;
        owner->StopAllRoutines();
        ++steps;  // runs on to its next wait
        co_await NextFrame();
        ++steps;
    };
    owner->StartRoutine(self());
    // The first frame gives both increments; the other two show that the third never runs.
    Frames(3);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, AnOwnerDestroyedMidWaitIsNeverResumed) {
    GameObject* victim = world.Create("victim");
    Component* c = victim->AddComponent<Component>();
    bool resumed = false;
    auto wait = [&]() -> Routine {
        co_await Seconds{0.1f};
        resumed = true;
    };
    c->StartRoutine(wait());
    Frames(1);
    // Destroyed in frame 1, while the wait is due in frame 7; the 20 frames below go well past
    // that.
    world.Destroy(victim);
    Frames(20);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndInactiveObjectsCannotStartOne) {
    int resumed = 0;
    auto wait = [&]() -> Routine {
        co_await NextFrame();
        ++resumed;
    };
    owner->StartRoutine(wait());
    owner->gameObject()->SetActive(false);
    Frames(2);
    // Capturing starts after the deactivation, so the message comes from the refused start.
    LogCapture log;
    EXPECT_FALSE(owner->StartRoutine(wait()).IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_EQ(resumed, 0);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    auto failing = [&]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad cell");
    };
    LogCapture log;
    RoutineHandle handle = owner->StartRoutine(failing());
    // The exception is thrown inside world.Step; if it escaped, this line would fail the test.
    Frames(1);
    EXPECT_TRUE(log.Contains("bad cell"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndAReArmAfterACancelStartsItsDelayAgain) {
    int calls = 0;
    // Binds a name to a function; Invoke, CancelInvoke and IsInvoking then refer to it by that
    // name.
    owner->DefineOperation("StopScoreWobble", [&] { ++calls; });
    owner->Invoke("StopScoreWobble", 0.3f);
    Frames(10);  // 0.167 s
    owner->CancelInvoke("StopScoreWobble");
    EXPECT_FALSE(owner->IsInvoking("StopScoreWobble"));
    owner->Invoke("StopScoreWobble", 0.3f);  // from 0.167 s: due at 0.467 s
    Frames(17);                              // 0.45 s
    // The cancelled call would have fired at 0.3 s, so zero calls here shows that the cancel held.
    EXPECT_EQ(calls, 0);
    // Frame 29 is at 0.483 s, past the 0.467 s due time.
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RepeatingCallsAndMissingOperations) {
    int calls = 0;
    owner->DefineOperation("Tick", [&] { ++calls; });
    owner->InvokeRepeating("Tick", 0.1f, 0.1f);
    Frames(31);  // 0.517 s: at 0.1, 0.2, 0.3, 0.4, 0.5
    EXPECT_EQ(calls, 5);
    LogCapture log;
    // The name was never defined, and the complaint must come at once, as no frame is stepped
    // before the check.
    owner->Invoke("Nope", 0.1f);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(RoutineTest, StoppingARoutineStopsTheStepItIsRunningButNotRoutinesItMerelyWaitsFor) {
    int childResumed = 0;
    auto child = [&]() -> Routine {
        co_await Seconds{0.1f};
        ++childResumed;
    };
    RoutineHandle independent = owner->StartRoutine(child());
    auto parent = [&](RoutineHandle other) -> Routine {
        co_await child();
        co_await other;
    };
    RoutineHandle handle = owner->StartRoutine(parent(independent));
    // Parent is still inside its own child, which is dropped with it. The independent routine was
    // started separately and finishes within the 20 frames, at about 0.1 s.
    owner->StopRoutine(handle);
    Frames(20);
    EXPECT_EQ(childResumed, 1);  // only the independent one
    EXPECT_EQ(world.routines().RunningCount(), 0u);
}
