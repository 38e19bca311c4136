/*
 * Checks particle emission and line colouring through the components' public state, with no
 * drawing backend set. The particle tests share a fixture that builds one emitter setup in its own
 * world, then drive it either by stepping that world or by calling the emitter directly. The line
 * test compares computed point colours with hand-worked values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    ParticleEmitter* Make() {
        auto* emitter = world.Create("sparks")->AddComponent<ParticleEmitter>();
        emitter->transform().localPosition = {1, 2, 0};
        emitter->rate = 30;
        // Equal bounds give each particle the same half-second life, so a burst expires together.
        emitter->lifetimeMin = emitter->lifetimeMax = 0.5f;
        emitter->speedMin = 1;
        emitter->speedMax = 3;
        emitter->gravity = {0, -10};
        return emitter;
    }
    std::vector<Vec2> Run(int frames) {
        ParticleEmitter* emitter = Make();
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
        std::vector<Vec2> where;
        // Positions are copied out before the object is destroyed, so runs can be compared
        // afterwards.
        for (const Particle& p : emitter->particles()) where.push_back(p.position);
        world.Destroy(emitter->gameObject());
        world.Step(0.02f);
        return where;
    }
    // The seed is set through static calls, outside the fixture's world, and would otherwise carry
    // over into later tests.
    void TearDown() override { Random::Unseed(); }
    World world;
};

TEST_F(ParticleEmitterTest, ASeededRunReplaysTheSameParticles) {
    Random::Seed(11);
    const std::vector<Vec2> first = Run(20);
    Random::Seed(11);
    EXPECT_EQ(Run(20), first);
    Random::Seed(12);
    EXPECT_NE(Run(20), first);
}

TEST_F(ParticleEmitterTest, RateLifetimeGravityAndBursts) {
    ParticleEmitter* emitter = Make();
    emitter->emitting = false;
    emitter->Emit(5);
    ASSERT_EQ(emitter->particles().size(), 5u);
    const float before = emitter->particles()[0].velocity.y;
    emitter->Simulate(0.1f);
    // Gravity of -10 over 0.1 s changes the vertical speed by -1.
    EXPECT_NEAR(emitter->particles()[0].velocity.y, before - 1.0f, 1e-4f);
    emitter->Simulate(0.45f);  // past their half-second life
    EXPECT_TRUE(emitter->particles().empty());

    // 30 a second for a third of a second: ten, however the time is cut up.
    emitter->emitting = true;
    // Each step is worth 30/21, about 1.43 particles, so the fraction has to carry over between
    // calls.
    for (int i = 0; i < 7; ++i) emitter->Simulate(1.0f / 21);
    EXPECT_EQ(emitter->particles().size(), 10u);
    emitter->maxParticles = 12;
    emitter->Emit(10);
    // Ten alive plus ten requested would be 20; the cap stops it at 12.
    EXPECT_EQ(emitter->particles().size(), 12u);
}

TEST(LineRendererTest, GradientRunsByLengthUnlessEveryPointHasAColour) {
    World world;
    auto* line = world.Create("trace")->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {1, 0}, {4, 0}};
    line->startColor = {0, 0, 0, 1};
    line->endColor = {1, 1, 1, 1};
    const std::vector<Color> colors = line->PointColors();
    ASSERT_EQ(colors.size(), 3u);
    // The middle point lies 1 unit along a line of length 4, hence 0.25; spacing by index would
    // give 0.5.
    EXPECT_FLOAT_EQ(colors[1].r, 0.25f);
    EXPECT_FLOAT_EQ(colors[2].r, 1.0f);
    line->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    EXPECT_EQ(line->PointColors(), line->colors);
    // A list that does not match the points falls back to the gradient.
    line->colors.pop_back();
    EXPECT_FLOAT_EQ(line->PointColors()[1].r, 0.25f);
}

}  // namespace
