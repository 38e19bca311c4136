/*
 * Runs tweens on a World stepped in frames of 1/60 s and checks their values, their ends and what
 * cancelling or destroying does to them. A Tween call starts one and returns a TweenRef, whose
 * setters are chained before the next frame; from then on each Step moves it, reports the update
 * and, on the last frame, applies the end value before completion. Tests keep the id to ask about
 * a tween or cancel it. The fixture's trace gathers completions in order, and its map keeps the
 * last value each named tween reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTargets.h"

using namespace platform;

namespace {

// Durations in these tests are whole numbers of frames: 0.1 s is 6, 0.25 s is 15, 0.4 s is 24 and
// 0.5 s is 30. That is why they can name the very frame on which a tween ends.
constexpr float kFrame = 1 / 60.f;

// The world comes first because the system reference and the object are both taken from it.
class TweenTest : public ::testing::Test {
protected:
    World world;
    TweenSystem& tweens = world.Get<TweenSystem>();
    GameObject* o = world.Create("o");
    std::vector<std::string> trace;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // A value tween that writes what it does into the trace.
    TweenRef Traced(const std::string& name, float duration, GameObject* target = nullptr) {
        // The name is captured by value, as the callbacks run long after this call has returned.
        // With no target the tween belongs to no object, so neither destroying nor cancelling an
        // object ends it.
        return Tween::Value(target, 0, 1, duration, [this, name](float v) { last[name] = v; }).OnComplete([this, name] {
            trace.push_back(name + " done");
        });
    }
    std::map<std::string, float> last;
};

// Tween::Alpha reaches it through the AlphaTarget side. The public field lets a test change the
// alpha while a tween is waiting.
class Fader : public Component, public AlphaTarget {
public:
    float alpha = 0.2f;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

}  // namespace

TEST_F(TweenTest, RunsItsDurationAndAppliesTheFinalValueJustBeforeCompleting) {
    std::vector<float> values;
    int completions = 0;
    const int id = Tween::Value(o, 2, 12, 1.0f, [&](float v) { values.push_back(v); })
                       .OnComplete([&] {
                           ++completions;
                           EXPECT_EQ(values.back(), 12.0f);  // the end value is in place when completion runs
                       })
                       .Id();
    EXPECT_GT(id, 0);
    Frames(30);
    // Half of the second has passed: 2 + (12 - 2) * 0.5 = 7.
    EXPECT_NEAR(values.back(), 7.0f, 1e-4f);
    EXPECT_TRUE(Tween::IsTweening(id));
    Frames(29);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 60 frames of 1/60 s make exactly one second
    EXPECT_EQ(completions, 1);
    // One value per frame and the end value is the sixtieth, so the setter is called neither at
    // the start nor a second time at completion.
    EXPECT_EQ(values.size(), 60u);
    EXPECT_FALSE(Tween::IsTweening(id));
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values.size(), 60u);
}

// The eases are chosen for their awkward endings; the overshooting and bouncing ones must still
// finish on the given value.
TEST_F(TweenTest, EachKindLandsExactlyOnItsTarget) {
    GameObject* parent = world.Create("parent");
    // With the parent at x = 10, the world target 20.3 has to become the local 10.3.
    parent->transform().localPosition = {10, 0, 0};
    GameObject* child = world.Create("child", parent);
    GameObject* spinner = world.Create("spinner");
    GameObject* grower = world.Create("grower");
    GameObject* local = world.Create("local", parent);
    Color shown{};
    Tween::Move(child, {20.3f, -1.7f, 0}, 0.4f).SetEase(Ease::OutCirc);
    Tween::MoveLocal(local, {1, 2, 3}, 0.4f).SetEase(Ease::InOutBack);
    Tween::Rotate(spinner, {0, 0, 90}, 0.4f).SetEase(Ease::OutElastic);
    Tween::Scale(grower, {1.1f, 1.1f, 1}, 0.4f).SetEase(Ease::OutBounce);
    Tween::ColorTo(o, {1, 0, 0, 1}, {0.1f, 0.7f, 0.3f, 0.5f}, 0.4f, [&](Color c) { shown = c; });
    Frames(24);
    EXPECT_NEAR(child->transform().position().x, 20.3f, 1e-5f);  // world position, under a moved parent
    EXPECT_NEAR(child->transform().localPosition.x, 10.3f, 1e-5f);
    EXPECT_NEAR(child->transform().position().y, -1.7f, 1e-5f);
    // Compared exactly, unlike the world position above, which goes through the parent's transform
    // and may round.
    EXPECT_EQ(local->transform().localPosition, Vec3(1, 2, 3));
    EXPECT_EQ(spinner->transform().localEulerAngles, Vec3(0, 0, 90));
    EXPECT_EQ(grower->transform().localScale, Vec3(1.1f, 1.1f, 1));
    EXPECT_EQ(shown, (Color{0.1f, 0.7f, 0.3f, 0.5f}));
    // Finished tweens have left the system by the end of the frame that completed them.
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheWayAndUpdatesReportTheEasedFraction) {
    float fraction = -1;
    Tween::MoveLocal(o, {8, 0, 0}, 1.0f).SetEase(Ease::InQuad).OnUpdate([&](float f) { fraction = f; });
    Frames(30);
    // InQuad at half time is 0.5 * 0.5 = 0.25. OnUpdate gets this eased fraction and not the 0.5
    // of elapsed time, and the position follows it: 8 * 0.25 = 2.
    EXPECT_NEAR(fraction, 0.25f, 1e-4f);
    EXPECT_NEAR(o->transform().localPosition.x, 2.0f, 1e-3f);
}

TEST_F(TweenTest, CancelledMidwayStaysWhereItGotAndCallsNothingMore) {
    int updates = 0;
    bool completed = false;
    const int id = Tween::MoveLocal(o, {10, 0, 0}, 1.0f)
                       .OnUpdate([&](float) { ++updates; })
                       .OnComplete([&] { completed = true; })
                       .Id();
    Frames(30);
    Tween::Cancel(id);
    const Vec3 reached = o->transform().localPosition;
    EXPECT_NEAR(reached.x, 5.0f, 1e-3f);
    Frames(60);
    // Exact, because nothing may write the position after the cancel: no jump to the end and no
    // return to the start.
    EXPECT_EQ(o->transform().localPosition, reached);
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::IsTweening(id));
    Tween::Cancel(id);  // cancelling twice, or an id never given, is harmless
    Tween::Cancel(9999);
}

TEST_F(TweenTest, PingPongGoesThereAndBackOnceThenCompletesOnce) {
    o->transform().localScale = {1, 1, 1};
    int completions = 0;
    // The duration is that of one way, so the round trip takes 60 frames. The scale is 2 at frame
    // 15, 3 at 30, 2 at 45 and 1 again at 60; the turn at frame 30 must not count as completion.
    Tween::Scale(o, {3, 3, 3}, 0.5f).SetPingPong().OnComplete([&] { ++completions; });
    Frames(15);
    EXPECT_NEAR(o->transform().localScale.x, 2.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(o->transform().localScale.x, 3.0f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(o->transform().localScale.x, 2.0f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Frames(15);
    EXPECT_EQ(o->transform().localScale, Vec3(1, 1, 1));
    EXPECT_EQ(completions, 1);
    Frames(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o->transform().localScale, Vec3(1, 1, 1));
}

TEST_F(TweenTest, DelayWaitsThenStartsFromWhereTheObjectIsThen) {
    int updates = 0;
    bool completed = false;
    Tween::MoveLocal(o, {10, 0, 0}, 0.5f).SetDelay(0.5f).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
        completed = true;
    });
    Frames(20);
    o->transform().localPosition = {4, 0, 0};  // moved by something else while the tween waits
    // Frame 29 of a 30-frame delay: still no update, and the waiting tween has not overwritten the
    // position.
    Frames(9);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(o->transform().localPosition, Vec3(4, 0, 0));
    Frames(16);
    // Frame 45 is halfway through the move: 4 + (10 - 4) * 0.5 = 7. A start taken when the tween
    // was created would give 5.
    EXPECT_NEAR(o->transform().localPosition.x, 7.0f, 1e-3f);
    Frames(14);
    EXPECT_FALSE(completed);
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(o->transform().localPosition, Vec3(10, 0, 0));
}

TEST_F(TweenTest, TweensEndingInOneFrameCompleteInTheOrderTheyWereStarted) {
    Traced("long", 0.5f);
    Traced("first", 0.25f);
    Traced("second", 0.25f);
    // The delay of 0.15 s and the duration of 0.1 s add up to 0.25 s, so it ends on the same frame
    // as "first" and "second" and comes after them only because it was started last.
    Traced("late", 0.1f).SetDelay(0.15f);
    Frames(30);
    EXPECT_EQ(trace, (std::vector<std::string>{"first done", "second done", "late done", "long done"}));
}

TEST_F(TweenTest, CancelByObjectStopsOnlyThatObjectsTweens) {
    GameObject* other = world.Create("other");
    // A value tween moves nothing on the object, but naming it as the target is enough for
    // Cancel(o) to find it.
    Traced("o value", 1.0f, o);
    Tween::MoveLocal(o, {5, 0, 0}, 1.0f).OnComplete([&] { trace.emplace_back("o move done"); });
    Traced("other value", 1.0f, other);
    Frames(10);
    Tween::Cancel(o);
    EXPECT_FALSE(Tween::IsTweening(o));
    EXPECT_TRUE(Tween::IsTweening(other));
    Frames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"other value done"}));
    Tween::Cancel(static_cast<GameObject*>(nullptr));  // harmless
}

TEST_F(TweenTest, DestroyedObjectsTweensEndSilently) {
    GameObject* child = world.Create("child", o);
    int updates = 0;
    const int own = Traced("own", 1.0f, o).OnUpdate([&](float) { ++updates; }).Id();
    const int childs =
        Tween::MoveLocal(child, {1, 0, 0}, 1.0f).OnComplete([&] { trace.emplace_back("child done"); }).Id();
    // Bound to no object, so it must outlive the destruction and show that only the bound tweens
    // were ended.
    const int free = Traced("free", 1.0f).Id();
    Frames(10);
    world.Destroy(o);  // takes the child along at the end of the frame
    Frames(1);
    // The child's tween ends as well, though Destroy was given only the parent.
    EXPECT_FALSE(Tween::IsTweening(own));
    EXPECT_FALSE(Tween::IsTweening(childs));
    EXPECT_TRUE(Tween::IsTweening(free));
    EXPECT_EQ(updates, 10);  // the frame of its destruction already gave it no update
    Frames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"free done"}));
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
    int chainedId = 0;
    float chained = -1;
    int victim = Traced("victim", 1.0f).Id();
    int self = 0;
    // The callback reads self by reference. It first runs during Frames, when the id has long been
    // assigned.
    self = Traced("self", 1.0f)
               .OnUpdate([&](float v) {
                   // The limit lies between 24/60 = 0.4 and 25/60 = 0.4167, so the cancel falls on
                   // frame 25 without depending on rounding.
                   if (v > 0.41f) Tween::Cancel(self);
               })
               .Id();
    // With neither object nor setter the tween is a plain timer that fires after 15 frames.
    Tween::Value(nullptr, 0, 1, 0.25f, nullptr).OnComplete([&] {
        trace.emplace_back("first done");
        Tween::Cancel(victim);
        chainedId = Tween::Value(nullptr, 10, 20, 0.5f, [&](float v) {
                        chained = v;
                    }).OnComplete([&] {
                          trace.emplace_back("chained done");
                      }).Id();
    });
    Frames(15);
    EXPECT_TRUE(Tween::IsTweening(chainedId));
    EXPECT_EQ(chained, -1);  // a tween started in a callback moves from the next frame on
    Frames(15);
    // Fifteen of its thirty frames have run since it was started: 10 + 10 * 0.5 = 15.
    EXPECT_NEAR(chained, 15.0f, 1e-3f);
    Frames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"first done", "chained done"}));
    EXPECT_NEAR(last["self"], 25 / 60.f, 1e-4f);  // the update that cancelled was its last
    // The victim was started earlier, so it had already moved on frame 15 when the cancel came:
    // 15/60 = 0.25.
    EXPECT_NEAR(last["victim"], 0.25f, 1e-4f);
}

// A tween begins counting when it is started, like a routine's wait, so both end in one frame.
class StartsBoth : public Component {
public:
    // Frame numbers on which each one ended; 0 stands for not yet.
    long tweenDone = 0, waitDone = 0;

protected:
    void Update() override {
        // Update runs on every frame, so without this guard a new pair would start each time and
        // the numbers would keep moving.
        if (started) return;
        started = true;
        Tween::Value(gameObject(), 0, 1, 0.5f, nullptr).OnComplete([this] { tweenDone = world().clock().frameCount; });
        StartRoutine(Wait());
    }
    Routine Wait() {
        co_await Seconds{0.5f};
        waitDone = world().clock().frameCount;
    }
    bool started = false;
};

TEST_F(TweenTest, StartedDuringAFrameItLastsAsLongAsARoutineWait) {
    auto* both = o->AddComponent<StartsBoth>();
    Frames(40);
    // Without this check two waits that never ended would pass as equal, both being 0.
    EXPECT_GT(both->tweenDone, 0);
    EXPECT_EQ(both->tweenDone, both->waitDone);
}

TEST_F(TweenTest, IgnoringTheTimeScaleRunsOnRealTime) {
    const int scaled = Traced("scaled", 0.5f).Id();
    const int real = Traced("real", 0.5f).SetIgnoreTimeScale(true).Id();
    // Time stands still for the scaled tween, while the other still gets the step that World::Step
    // is given.
    world.clock().timeScale = 0;
    Frames(30);
    EXPECT_TRUE(Tween::IsTweening(scaled));
    EXPECT_FALSE(Tween::IsTweening(real));
    world.clock().timeScale = 2;
    // At double speed 15 frames bring 15 * 2/60 = 0.5 s, the whole duration of the tween that
    // stood still.
    Frames(15);
    EXPECT_FALSE(Tween::IsTweening(scaled));
    EXPECT_EQ(trace, (std::vector<std::string>{"real done", "scaled done"}));
}

TEST_F(TweenTest, AlphaFadesFromThePresentAlphaWhenItStarts) {
    auto* fader = o->AddComponent<Fader>();
    Tween::Alpha(o, 1.0f, 0.5f).SetDelay(0.25f);
    Frames(10);
    // Set at frame 10, within the delay of 15 frames, so the fade has to begin at 0.5 and not at
    // the 0.2 present when it was created.
    fader->alpha = 0.5f;
    Frames(20);
    // Frame 30, halfway through the fade: 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(fader->alpha, 0.75f, 1e-3f);
    Frames(15);
    EXPECT_EQ(fader->alpha, 1.0f);
}

// The tween still runs its 12 frames and completes, so code that continues in OnComplete is not
// left hanging.
TEST_F(TweenTest, AlphaWithoutATargetWarnsAndStillCompletes) {
    LogCapture log;
    bool completed = false;
    const int id = Tween::Alpha(o, 0.0f, 0.2f).OnComplete([&] { completed = true; }).Id();
    EXPECT_GT(id, 0);
    Frames(12);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(log.Contains("\"o\" has no component that takes an alpha"));
}

TEST_F(TweenTest, MissingObjectWarnsAndTheTweenOnlyWaits) {
    LogCapture log;
    bool completed = false;
    // A null object keeps the timing as well: completion comes after the 6 frames of 0.1 s.
    Tween::Move(nullptr, {1, 1, 1}, 0.1f).OnComplete([&] { completed = true; });
    Frames(6);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(log.Contains("Tween.Move: no object to tween"));
}

TEST_F(TweenTest, IdsArePositiveAndNeverRepeatInAWorld) {
    std::vector<int> ids;
    // Zero and short durations alternate, and all five are over before the next five start, so an
    // id handed out again would be caught.
    for (int i = 0; i < 5; ++i) ids.push_back(Traced("t", i % 2 ? 0.0f : 0.1f).Id());
    Frames(10);
    for (int i = 0; i < 5; ++i) ids.push_back(Traced("t", 0.1f).Id());
    std::sort(ids.begin(), ids.end());
    EXPECT_GT(ids.front(), 0);
    // After sorting, equal ids would stand side by side; reaching the end means that there are
    // none.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

// No time has to pass for the end value 4 to be set; one frame brings both the value and the
// completion.
TEST_F(TweenTest, ZeroDurationLandsOnTheFirstFrame) {
    float value = -1;
    bool completed = false;
    Tween::Value(nullptr, 3, 4, 0.0f, [&](float v) { value = v; }).OnComplete([&] { completed = true; });
    Frames(1);
    EXPECT_EQ(value, 4.0f);
    EXPECT_TRUE(completed);
}

// A view that restarts its tween many times between two frames keeps only the latest, and the
// other tweens are untouched by the clean-up of the cancelled ones.
TEST_F(TweenTest, RestartingManyTimesBetweenFramesKeepsTheLatestAndTheRest) {
    Traced("keeper", 0.5f, o);
    GameObject* view = world.Create("view");
    int id = 0;
    for (int i = 0; i < 300; ++i) {
        // The first round cancels id 0, which no tween has, so the loop needs no special case.
        Tween::Cancel(id);
        id = Tween::Scale(view, {2, 2, 2}, 0.5f).OnComplete([&] { trace.emplace_back("view done"); }).Id();
    }
    EXPECT_TRUE(Tween::IsTweening(id));
    // The 299 cancelled tweens are out of the count even before a frame has run.
    EXPECT_EQ(tweens.RunningCount(), 2u);
    Frames(30);
    // "view done" appears once, so no cancelled tween completed.
    EXPECT_EQ(trace, (std::vector<std::string>{"keeper done", "view done"}));
    EXPECT_EQ(view->transform().localScale, Vec3(2, 2, 2));
}
