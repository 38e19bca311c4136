// Where the scene's parts stand comes from data/scenes/layout.json, beside the round's tunables.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "round/CannonFire.h"
#include "scenes/GameScene.h"
#include "support/ScratchSaves.h"
#include "support/TestEngine.h"

namespace {

// What a test compares, copied out as plain values because BuildUnder's engine, and the scene with
// it, is gone once it returns.
struct Laid {
    platform::Vec3 counter;
    platform::Vec3 lastHornFlower;
    float throwStrength;
};

// The scene built under `layout` in place of the layout file (none: the file of data/).
Laid BuildUnder(const std::optional<std::string>& layout) {
    test_support::ScratchSaves saves("tamo-layout");
    auto engine = test_support::MakeSceneTestEngine(1);
    saves.Use();
    // This must come before LoadGameScene, which places the parts from this text; given later, it
    // would find them already standing.
    if (layout) platform::Resources::Provide("scenes/layout", *layout);  // in the engine's world
    EXPECT_TRUE(test_support::LoadGameScene(*engine));
    platform::World& world = engine->world();
    Laid laid{world.Find("SwipeCounter", true)->transform().localPosition,
              world.Find("HornFlower15", true)->transform().localPosition,
              FindGameScene(world).Get<CannonFire>()->strengthOfThrow};
    return laid;
}

}  // namespace

TEST(SceneLayout, TheLayoutFilePlacesThePartsAndTheRoundFileKeepsItsTunables) {
    const Laid data = BuildUnder(std::nullopt);
    EXPECT_EQ(data.counter, (platform::Vec3{-7.2f, -4.2f, 0}));
    EXPECT_FLOAT_EQ(data.lastHornFlower.x, 0.9f);
    EXPECT_EQ(data.throwStrength, 300.0f);

    // Only two keys are given. A point of two numbers gets z 0, so [-1, -2] becomes (-1, -2, 0),
    // and the throw strength stays at 300 because this text does not touch it.
    const Laid moved = BuildUnder(R"({"swipeCounterPosition": [-1, -2], "hornBend": 0})");
    EXPECT_EQ(moved.counter, (platform::Vec3{-1, -2, 0}));
    EXPECT_EQ(moved.lastHornFlower.y, 0.0f) << "a horn without a bend is straight";
    EXPECT_EQ(moved.throwStrength, 300.0f);
}

TEST(SceneLayout, AMalformedLayoutIsToldAndTheDefaultsAreUsed) {
    // The capture starts before the build, since the complaint is logged while the scene loads.
    platform::LogCapture log;
    const Laid laid = BuildUnder(R"({"swipeCounterPosition": "left"})");
    EXPECT_TRUE(log.Contains("scenes/layout: \"swipeCounterPosition\" must be a point [x, y] or [x, y, z]"));
    EXPECT_EQ(laid.counter, (platform::Vec3{-7.2f, -4.2f, 0}));
}
