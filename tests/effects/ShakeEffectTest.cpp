// Shakes of a transform: each one ends exactly where the transform rested, overlapping shakes
// keep the first rest, and with reduced motion nothing moves.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/MotionComfort.h"
#include "effects/ShakeEffect.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace {

class Shake : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::GameObject* parent = engine.world().Create("Rig");
        object = engine.world().Create("Camera", parent);
        // The rest position is set before the component is added and a frame has run, so every
        // test starts its shakes from kRest.
        object->transform().localPosition = kRest;
        shake = object->AddComponent<PerlinShake>();
        engine.Step();
    }
    platform::Vec3 At() const { return object->transform().localPosition; }
    void Run(float seconds) { engine.RunFrames(std::lround(seconds * 60.0f)); }

    // Each axis has its own value other than zero, so a return to the origin or a mix-up of axes
    // would show. All three are exact as floats, which lets the tests compare with ==.
    static constexpr platform::Vec3 kRest{1.5f, -2.0f, -10.0f};
    platform::Engine engine{platform::EngineOptions{true, TAMO_DATA_DIR}};
    platform::GameObject* object = nullptr;
    PerlinShake* shake = nullptr;
};

TEST_F(Shake, MovesAboutItsRestAndEndsExactlyThere) {
    shake->PlayShake(0.5f, 6.0f, 0.2f);
    float furthest = 0;
    // Twenty frames are a third of a second, so every look falls inside the half-second shake.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Step();
        const platform::Vec3 p = At();
        EXPECT_EQ(p.z, kRest.z);
        furthest = std::max(furthest, std::hypot(p.x - kRest.x, p.y - kRest.y));
        // The magnitude limits each axis by itself. The distance can be larger, up to about 0.28
        // in a corner, so it is not held to 0.2.
        EXPECT_LE(std::fabs(p.x - kRest.x), 0.2f);
        EXPECT_LE(std::fabs(p.y - kRest.y), 0.2f);
    }
    // A shake that never moved would pass all the limits above.
    EXPECT_GT(furthest, 0.01f);
    Run(0.3f);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(At(), kRest);
}

TEST_F(Shake, ThreeOverlappingShakesReturnToTheFirstRest) {
    shake->PlayShake(0.6f, 5.0f, 0.3f);
    Run(0.1f);
    ASSERT_NE(At(), kRest);
    shake->PlayShake(0.6f, 5.0f, 0.3f);
    // The second shake starts while the object is displaced. If it took that place as its rest,
    // every overlap would leave the object a little further off.
    EXPECT_EQ(shake->RestPosition(), kRest);
    Run(0.15f);
    shake->PlayShake(0.4f, 8.0f, 0.3f);
    shake->PlayShake(0.4f, 8.0f, 0.3f);  // two in one frame: the second runs
    Run(0.1f);
    EXPECT_TRUE(shake->Shaking());
    // This brings the time to 0.75 s after the first shake. The three lengths would have ended at
    // 0.6, 0.7 and 0.65 s, so nothing may be running.
    Run(0.4f);
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(At(), kRest);
}

TEST_F(Shake, AZeroLengthShakeRestoresOnItsFirstFrame) {
    shake->PlayShake(0.0f, 1.0f, 0.5f);
    // Even a shake of no length counts as running until a frame has handled it.
    EXPECT_TRUE(shake->Shaking());
    engine.Step();
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(At(), kRest);
}

TEST_F(Shake, TheTestFlagReplaysTheStoredValuesAndTheBoardsShakeNeedsItsOwn) {
    shake->duration = 0.3f;
    shake->magnitude = 0.25f;
    shake->test = true;
    engine.Step();
    EXPECT_TRUE(shake->Shaking());
    // The flag is a request for one shake: the frame that starts it also clears it, or it would
    // start again every frame.
    EXPECT_FALSE(shake->test);
    Run(0.4f);
    EXPECT_EQ(At(), kRest);

    auto* board = engine.world().Create("Board")->AddComponent<ShakeEffect>();
    board->PlayShake();
    EXPECT_FALSE(board->Shaking());
}

TEST_F(Shake, ReducedMotionStopsShakes) {
    auto& comfort = engine.world().Get<MotionComfort>();
    comfort.reduceMotion = true;
    shake->PlayShake(0.5f, 6.0f, 0.3f);
    // Ten frames are well inside the half second, so the stillness cannot come from the shake
    // being over.
    for (int frame = 0; frame < 10; ++frame) {
        engine.Step();
        EXPECT_EQ(At(), kRest);
    }
    // Turned on in the middle of a shake, it puts the transform back at once.
    comfort.reduceMotion = false;
    shake->PlayShake(0.5f, 6.0f, 0.3f);
    Run(0.1f);
    ASSERT_NE(At(), kRest);
    comfort.reduceMotion = true;
    engine.Step();
    EXPECT_EQ(At(), kRest);
    EXPECT_FALSE(shake->Shaking());
}

TEST_F(Shake, AMoveFromElsewhereDuringAShakeMovesTheRestWithIt) {
    shake->PlayShake(0.5f, 6.0f, 0.2f);
    Run(0.1f);
    object->transform().localPosition += platform::Vec3{3, 1, 0};
    Run(0.6f);
    // x and y pass through sums with the shake's offsets and may pick up rounding. The shake
    // leaves z alone, so z is compared exactly.
    EXPECT_NEAR(At().x, kRest.x + 3, 1e-5);
    EXPECT_NEAR(At().y, kRest.y + 1, 1e-5);
    EXPECT_EQ(At().z, kRest.z);
}

TEST_F(Shake, DeactivatingTheObjectPutsItBack) {
    shake->PlayShake(1.0f, 6.0f, 0.3f);
    Run(0.1f);
    object->SetActive(false);
    // No frame runs in between: the transform is put back within SetActive itself, since an
    // inactive object could not be relied on to do it later.
    EXPECT_EQ(At(), kRest);
}

}  // namespace
