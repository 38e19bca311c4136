/*
 * Steps small worlds by hand and compares the velocity and position of 2D and 3D bodies with
 * values worked out on paper. AddForce either changes the velocity at once or stores a push for
 * the next physics step, depending on the mode; the step then applies gravity and drag and moves
 * the object. Physics runs in fixed steps of 0.02 s whatever the frame length, so a Step(0.02f) on
 * a fresh world is one physics step. Gravity is shared by all worlds, which is why the fixture
 * puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// Shorter than a physics step, so some frames run no physics at all.
constexpr float kFrame = 1 / 60.f;

// Restores the world-wide gravity whatever a test does to it.
class RigidbodyTest : public testing::Test {
protected:
    // Runs after a failed assertion too, so a changed gravity can't leak into the next test.
    void TearDown() override { Physics::gravity = {0, -9.81f, 0}; }
    World world;
};

}  // namespace

TEST_F(RigidbodyTest, ProjectileTurnsAtItsApexWithinOnePhysicsStep) {
    constexpr float launchSpeed = 7;
    GameObject* seed = world.Create("seed");
    seed->transform().localPosition = {1, 2, 3};
    auto* body = seed->AddComponent<Rigidbody2D>();
    body->velocity = {0, launchSpeed};

    double apexTime = -1;
    double frameTime = -1;
    // The time limit ends the loop if the body never turns; apexTime then stays -1 and the checks
    // below fail.
    while (world.clock().time < 5 && apexTime < 0) {
        world.Step(kFrame);
        if (body->velocity.y <= 0) {
            apexTime = world.clock().fixedTime;
            frameTime = world.clock().time;
        }
    }
    const float g = 9.81f;
    const float dt = world.clock().fixedDeltaTime;
    // Velocity changes in whole steps: 7 / 9.81 is 0.714 s, but the first step with a velocity at
    // or below zero is the 36th, at 0.72 s. Hence the tolerance of one step.
    EXPECT_NEAR(apexTime, launchSpeed / g, dt);
    EXPECT_NEAR(frameTime, apexTime, kFrame);
    const Vec3 apex = seed->transform().position();
    // The exact rise is 49 / 19.62, about 2.5. Moving by the already slowed velocity loses about
    // half a step at launch speed, 0.07, which fits within the 0.14 allowed.
    EXPECT_NEAR(apex.y - 2, launchSpeed * launchSpeed / (2 * g), launchSpeed * dt);
    EXPECT_EQ(apex.x, 1);
    EXPECT_EQ(apex.z, 3);
}

TEST_F(RigidbodyTest, ImpulseActsAtOnceAndForceOverOneStep) {
    Physics::gravity = {};
    auto* pushed = world.Create("pushed")->AddComponent<Rigidbody2D>();
    auto* kicked = world.Create("kicked")->AddComponent<Rigidbody2D>();
    pushed->mass = kicked->mass = 2;
    pushed->AddForce({4, 0});
    kicked->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_EQ(pushed->velocity.x, 0);
    // An impulse is divided by the mass but not multiplied by time: 4 / 2 = 2, without waiting for
    // a step.
    EXPECT_EQ(kicked->velocity.x, 2);

    world.Step(0.02f);  // one physics step
    EXPECT_NEAR(pushed->velocity.x, 4 / 2.0f * 0.02f, 1e-6);
    EXPECT_EQ(kicked->velocity.x, 2);
    EXPECT_NEAR(kicked->transform().position().x, 2 * 0.02f, 1e-6);

    world.Step(0.02f);  // forces were cleared: no further push
    EXPECT_NEAR(pushed->velocity.x, 0.04f, 1e-6);
}

namespace {
struct ModeCase {
    ForceMode mode;
    float velocityNow;        // right after AddForce
    float velocityAfterStep;  // after one 0.02 s step
};
}  // namespace

// With a push of 10 on a mass of 4, Force gives 10 / 4 * 0.02 = 0.05 and Acceleration, which
// ignores mass, gives 0.2. Impulse gives 2.5 and VelocityChange the full 10, both before the step.
TEST_F(RigidbodyTest, EveryForceModeOfA3DBody) {
    const ModeCase cases[] = {
        {ForceMode::Force, 0, 10 / 4.0f * 0.02f},
        {ForceMode::Acceleration, 0, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 4.0f, 10 / 4.0f},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A new world for each case starts its clock at zero, so no time left over from an earlier
        // case can add a step.
        World local;
        auto* body = local.Create("body")->AddComponent<Rigidbody>();
        body->mass = 4;
        body->useGravity = false;
        body->AddForce({0, 0, 10}, c.mode);
        EXPECT_FLOAT_EQ(body->velocity.z, c.velocityNow);
        local.Step(0.02f);
        EXPECT_FLOAT_EQ(body->velocity.z, c.velocityAfterStep);
        // The step updates velocity before position. With the old velocity, the Force and
        // Acceleration cases would not have moved yet.
        EXPECT_NEAR(body->transform().position().z, c.velocityAfterStep * 0.02f, 1e-6);
    }
}

TEST_F(RigidbodyTest, GravityIsSettableAndScaled) {
    // Gravity points sideways and along z here, so code that assumes a downward pull would fail.
    Physics::gravity = {2, 0, -4};
    auto* flat = world.Create("flat")->AddComponent<Rigidbody2D>();
    flat->gravityScale = 0.5f;
    auto* heavy = world.Create("heavy")->AddComponent<Rigidbody>();
    auto* floating = world.Create("floating")->AddComponent<Rigidbody>();
    floating->useGravity = false;
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(flat->velocity.x, 2 * 0.5f * 0.02f);
    EXPECT_FLOAT_EQ(flat->velocity.y, 0);
    EXPECT_FLOAT_EQ(heavy->velocity.z, -4 * 0.02f);
    EXPECT_EQ(floating->velocity, Vec3{});
}

TEST_F(RigidbodyTest, KinematicBodiesDoNotFallAndIgnoreForces) {
    GameObject* still = world.Create("still");
    auto* body2D = still->AddComponent<Rigidbody2D>();
    body2D->isKinematic = true;
    body2D->AddForce({0, 50});
    body2D->AddForce({0, 50}, ForceMode2D::Impulse);
    GameObject* still3D = world.Create("still3D");
    auto* body3D = still3D->AddComponent<Rigidbody>();
    body3D->isKinematic = true;
    body3D->AddForce({0, 50, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(still->transform().position(), Vec3{});
    EXPECT_EQ(body2D->velocity, Vec2{});
    EXPECT_EQ(still3D->transform().position(), Vec3{});

    // Whoever moves a kinematic body places it; a velocity it is given carries it evenly.
    still->transform().SetPosition({3, 3, 0});
    body2D->velocity = {1, 0};
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    // 50 steps of 0.02 s at speed 1 add 1 to the starting x of 3. The y stays exactly 3 because
    // gravity still does not apply.
    EXPECT_NEAR(still->transform().position().x, 4, 1e-4);
    EXPECT_EQ(still->transform().position().y, 3);
}

TEST_F(RigidbodyTest, TheBodyMovesItsObjectInWorldSpaceUnderAScaledParent) {
    GameObject* holder = world.Create("holder");
    holder->transform().localPosition = {10, 0, 0};
    holder->transform().localScale = {2, 2, 1};
    GameObject* seed = world.Create("seed", holder);
    auto* body = seed->AddComponent<Rigidbody2D>();
    Physics::gravity = {};
    body->velocity = {0, -1};
    body->angularVelocity = 90;
    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // one second
    EXPECT_NEAR(seed->transform().position().y, -1, 1e-4);
    // The velocity is in world units, so one unit down is half a unit under a parent scaled by 2.
    EXPECT_NEAR(seed->transform().localPosition.y, -0.5f, 1e-4);
    EXPECT_NEAR(seed->transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(RigidbodyTest, DragSlowsWithoutReversing) {
    Physics::gravity = {};
    auto* body = world.Create("body")->AddComponent<Rigidbody>();
    // Drag times step is 20, so a plain factor of 1 - 20 would throw the body backwards at 190.
    body->drag = 1000;  // far beyond one step's worth
    body->velocity = {10, 0, 0};
    world.Step(0.02f);
    EXPECT_GT(body->velocity.x, 0);
    EXPECT_LT(body->velocity.x, 10);
}

TEST_F(RigidbodyTest, DisabledBodiesAndPausedTimeDoNotStep) {
    auto* body = world.Create("body")->AddComponent<Rigidbody2D>();
    body->SetEnabled(false);
    body->AddForce({0, 100});
    world.Step(0.1f);
    EXPECT_EQ(body->velocity, Vec2{});

    body->SetEnabled(true);  // the force added while disabled was not kept
    world.clock().timeScale = 0;
    world.Step(0.1f);
    EXPECT_EQ(body->velocity, Vec2{});
    world.clock().timeScale = 1;
    world.Step(0.02f);
    // One step of gravity and nothing else: neither the force given while disabled nor the 0.1 s
    // spent paused is made up for later.
    EXPECT_FLOAT_EQ(body->velocity.y, -9.81f * 0.02f);
}

TEST_F(RigidbodyTest, AMasslessBodyWarnsOnceAndIgnoresForces) {
    LogCapture log;
    // Without gravity, any velocity found below could come from the forces alone.
    Physics::gravity = {};
    auto* body = world.Create("ghost")->AddComponent<Rigidbody2D>();
    body->mass = 0;
    body->AddForce({5, 0}, ForceMode2D::Impulse);
    body->AddForce({5, 0});
    world.Step(0.02f);
    EXPECT_EQ(body->velocity, Vec2{});
    EXPECT_TRUE(std::isfinite(body->transform().position().x));
    EXPECT_EQ(log.Count("Rigidbody2D on 'ghost' has mass 0; forces on it are ignored"), 1);
}
