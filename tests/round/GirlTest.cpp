// The girl's small behaviours: blinking, yawning, tap reactions, the flower celebration waves,
// the tutorial poses, the scenery taps, and her horn flowers falling when a level is lost.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "progress/EnvironmentObj.h"
#include "progress/TamoBehaviours.h"
#include "progress/TamoFlower.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "round/FlowerRigidBody.h"
#include "round/Tamo_Points.h"

namespace {

// Plays the girl's behaviours on an engine with a fixed random seed and reads the outcome from
// animator records, fields and the log. SetUp registers the behaviours before a test loads a
// controller through Animated; entering a state with Play then sets the blink, yawn or tap logic
// going. Timed events are bracketed, with one check shortly before they are due and one after.
// Some behaviours keep static fields that outlive a test, so tests that depend on them set them
// first.
class Girl : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Random::Seed(3);
        platform::Log::SetEcho(false);
        RegisterTamoBehaviours();
    }
    void TearDown() override { platform::Random::Unseed(); }
    // A controller that fails to load marks the test as failed but still returns the animator, so
    // callers need no null check.
    platform::Animator* Animated(const char* name, const char* controller = "anim/Tamo") {
        platform::GameObject* object = engine.world().Create(name);
        auto* animator = object->AddComponent<platform::Animator>();
        EXPECT_TRUE(animator->LoadController(controller));
        return animator;
    }
    // Rounding to the nearest frame matters because a product such as 5.9 x 60 may fall just under
    // 354 in floating point, and cutting it off would lose a frame.
    void Run(float seconds) {
        const long frames = std::lround(seconds * 60.0f);
        engine.RunFrames(frames);
    }
    platform::Engine engine{platform::EngineOptions{true, TAMO_DATA_DIR}};
};

TEST_F(Girl, BlinksOnceAfterSixToTenSecondsInHerIdleState) {
    platform::Animator* anim = Animated("Tamo");
    anim->Play("Idle", 0);
    Run(5.9f);
    EXPECT_EQ(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "blink"), 0);
    // This brings the time to 10.1 s, just past the latest moment for a blink.
    Run(4.2f);
    EXPECT_EQ(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "blink"), 1);
    Run(10.0f);
    EXPECT_EQ(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "blink"), 1);  // once per entry
}

TEST_F(Girl, YawnsEveryTenToTwentySeconds) {
    platform::Animator* anim = Animated("Tamo");
    anim->Play("Idle", 0);
    Run(9.9f);
    EXPECT_EQ(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "Yawn"), 0);
    Run(10.2f);
    EXPECT_GE(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "Yawn"), 1);
    Run(40.0f);
    // About 60 s have passed in all: gaps of 20 s give 3 yawns and gaps of 10 s give 6, which sets
    // both bounds.
    EXPECT_GE(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "Yawn"), 3);
    EXPECT_LE(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "Yawn"), 6);
}

TEST_F(Girl, TapReactionsNeverRepeatAndCoverAllFive) {
    platform::Animator* anim = Animated("Tamo");
    // The last reaction is a static and may be left over from another test; -1 matches none of 0
    // to 4, so the first tap is free to be any of them.
    TamoTapLogic::previousTap = -1;
    std::set<int> seen;
    int previous = -1;
    for (int i = 0; i < 60; ++i) {
        // Each Play enters the state anew, and that entry picks the next reaction.
        anim->Play("Tap", 0);
        const int now = anim->GetInteger("tapped");
        ASSERT_GE(now, 0);
        ASSERT_LE(now, 4);
        ASSERT_NE(now, previous);
        seen.insert(now);
        previous = now;
    }
    // Sixty taps leave very little chance of missing one of five reactions, and the fixed seed
    // makes the outcome the same on each run.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(Girl, CelebrationWavesLaunchAQuarterThenAll) {
    // Waves 0 to 2 launch a quarter each, rounded down, and wave 3 launches all: 8 active flowers
    // give 2, 2, 2, 8, while 3 are too few for a quarter and give 0, 0, 0, 3.
    struct Case {
        int activated;
        int waves[4];
    } cases[] = {{8, {2, 2, 2, 8}}, {3, {0, 0, 0, 3}}, {0, {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        for (int w = 0; w < 4; ++w)
            EXPECT_EQ(TamoInWorld::WaveSize(w, c.activated), c.waves[w]) << c.activated << "/" << w;
    }
}

TEST_F(Girl, TutorialPosesByLevel) {
    platform::Animator* anim = Animated("TamoInGame");
    auto* girl = anim->gameObject()->AddComponent<TamoInGame>();
    struct Case {
        int world, level;
        const char* state;
        int layer;
    } cases[] = {{0, 0, "tamo-level1-hide-dreamcatchers", 2},
                 {0, 1, "tamo-level2-show-just-dreamcatcher", 2},
                 {0, 2, "tamo-level3-show-just-shape-dreamcatcher", 2},
                 {0, 3, "Default", 2},
                 {4, 1, "Default", 2}};
    for (const auto& c : cases) {
        // Each case starts from the first level's pose, so a result of Default shows that
        // SetTutorial cleared an old pose and not merely that none was set.
        anim->Play("tamo-level1-hide-dreamcatchers", 2);
        girl->SetTutorial(c.world, c.level);
        EXPECT_EQ(anim->CurrentStateName(c.layer), c.state) << c.world << "_" << c.level;
    }
    // Level 0 and level 2 move the tutorial on after a while.
    girl->CancelInvoke("NextTutorialPart");
    // With the pending call cancelled and the record emptied, the trigger counted below can come
    // only from the next SetTutorial.
    anim->ClearRecord();
    girl->SetTutorial(0, 2);
    // The trigger is due at about 2 s: absent at 1.9 s, there at 2.1 s.
    Run(1.9f);
    EXPECT_EQ(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "TutorialTrigger"), 0);
    Run(0.2f);
    EXPECT_EQ(anim->RecordCount(platform::AnimatorRecordKind::Trigger, "TutorialTrigger"), 1);
}

TEST_F(Girl, SceneryTapReportsItsAchievementOncePerRun) {
    platform::LogCapture log;
    // The flag is static, so a tap in an earlier test could otherwise have used up the one report
    // this test counts.
    EnvironmentObj::EnvironmentObjTapped = false;
    auto* shroom = engine.world().Create("Mushroom")->AddComponent<EnvironmentObj>();
    for (int i = 0; i < 3; ++i) {
        shroom->OBJClicked();
        EXPECT_GE(shroom->_randomNumRange, 20);
        EXPECT_LE(shroom->_randomNumRange, 22);
    }
    EXPECT_EQ(log.Count("achievement: mushroom_tap"), 1);
}

TEST_F(Girl, LostLevelDropsHornFlowersOneAfterAnother) {
    platform::World& world = engine.world();
    platform::GameObject* horn = world.Create("Horn");
    platform::GameObject* falls = world.Create("Falls");
    for (int i = 0; i < 4; ++i) {
        platform::GameObject* f = world.Create("Flower", horn);
        f->SetTag("HornFlower");
        f->AddComponent<platform::Animator>()->LoadController("anim/HornFlower");
        f->AddComponent<TamoFlower>();
        platform::GameObject* b = world.Create("Fall", falls);
        b->SetTag("FlowerFall");
        b->AddComponent<platform::Rigidbody2D>();
        b->AddComponent<FlowerRigidBody>();
    }
    auto* points = world.Create("Points")->AddComponent<Tamo_Points>();
    points->_FlowerHolder = horn;
    points->_FlowerFallHolder = falls;
    points->FindFlowers();
    std::vector<TamoFlower*> taken;
    // Three of the four flowers go on the horn; the one left over is the single inactive flower
    // counted further down.
    for (int i = 0; i < 3; ++i) {
        TamoFlower* f = points->FindRandomTamoFlower();
        ASSERT_NE(f, nullptr);
        f->OnHorn();
        taken.push_back(f);
    }
    auto fallen = [&] {
        int n = 0;
        for (TamoFlower* f : taken) n += f->isOnHorn ? 0 : 1;
        return n;
    };
    float wait = 0;
    // LevelFailed hands its waiting time back through this argument and drops the first flower at
    // once, before any frame runs.
    points->LevelFailed(wait);
    EXPECT_FLOAT_EQ(wait, 0.9f);  // the round waits a tenth of it
    EXPECT_EQ(fallen(), 1);
    Run(0.85f);
    EXPECT_EQ(fallen(), 1);
    // The second flower falls between 0.85 s and 0.95 s, and the third has followed by 1.85 s.
    Run(0.1f);
    EXPECT_EQ(fallen(), 2);
    Run(0.9f);
    EXPECT_EQ(fallen(), 3);
    // Ten seconds after its fall a flower is free again.
    EXPECT_EQ(points->_inActiveFlowers.size(), 1u);
    // The clock now stands at 10.15 s. The first flower fell at 0 s and is free again, while the
    // second fell after 0.85 s and is not yet, so the inactive ones go from 1 to 2.
    Run(8.3f);
    EXPECT_EQ(points->_inActiveFlowers.size(), 2u);
}

TEST_F(Girl, MoreScoredSeedsThanPlacesReuseFlowersOnTheHorn) {
    platform::World& world = engine.world();
    platform::GameObject* horn = world.Create("Horn");
    for (int i = 0; i < 2; ++i) {
        platform::GameObject* f = world.Create("Flower", horn);
        f->SetTag("HornFlower");
        f->AddComponent<TamoFlower>();
    }
    auto* points = world.Create("Points")->AddComponent<Tamo_Points>();
    points->_FlowerHolder = horn;
    points->FindFlowers();
    TamoFlower* a = points->FindRandomTamoFlower();
    TamoFlower* b = points->FindRandomTamoFlower();
    ASSERT_NE(a, b);
    // Both places are handed out but neither flower has landed, so there is nothing to give: a
    // flower on its way is not handed out twice.
    EXPECT_EQ(points->FindRandomTamoFlower(), nullptr);  // none on the horn yet
    a->OnHorn();
    // Only this flower has landed, so the random pick has a single candidate and the result is
    // certain.
    EXPECT_EQ(points->FindRandomTamoFlower(), a);
}

}  // namespace
