// The builder kit and the scene's table: each component added through the kit is noted by its
// type, and the built game scene answers each of its parts from the table.
#include <gtest/gtest.h>

#include <typeinfo>

#include "RoundScenario.h"
#include "board/GridLevel.h"
#include "board/XManager.h"
#include "platform/input/Camera.h"
#include "progress/GameManager.h"
#include "progress/GameMode.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "round/CannonFire.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/NextColourUI.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"
#include "round/Score.h"
#include "round/SeedThrowManager.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/Tamo_Points.h"
#include "round/TutorialHighlight.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "round/XLine.h"
#include "scenes/SceneKit.h"

namespace {

// Two empty types, distinct only so that the table has two separate keys to be asked for.
struct Part : platform::Component {};
struct OtherPart : platform::Component {};

// Looks a part up by both routes, the scene's table and a search of the world, and wants the same
// object from each. EXPECT lets the check go on to the next type after a failure, and the type
// name tells which one failed.
template <class T>
void ExpectTheTableAnswers(platform::World& world) {
    T* noted = FindGameScene(world).Get<T>();
    EXPECT_NE(noted, nullptr) << typeid(T).name();
    EXPECT_EQ(noted, world.FindObjectOfType<T>(true)) << typeid(T).name();
}

}  // namespace

TEST(SceneKit, MakesPlacedObjectsAndNotesTheFirstComponentOfEachType) {
    platform::World world;
    const SceneKit kit(world);
    platform::GameObject* parent = kit.Make("parent", nullptr, {1, 2, 0});
    platform::GameObject* child = kit.Make("child", parent, {0.5f, 0, 0});
    EXPECT_EQ(child->parent(), parent);
    // The position given to Make is relative to the parent: 1 + 0.5 gives 1.5 in x, and y stays at
    // the parent's 2.
    EXPECT_EQ(child->transform().position(), (platform::Vec3{1.5f, 2, 0}));
    Part* first = kit.Add<Part>(parent);
    Part* second = kit.Add<Part>(child);
    // Adding a second component of a noted type leaves the first one's entry in place; only Set,
    // below, replaces it.
    EXPECT_EQ(kit.refs().Get<Part>(), first);
    EXPECT_EQ(kit.refs().Get<OtherPart>(), nullptr);
    kit.refs().Set(second);
    EXPECT_EQ(kit.refs().Get<Part>(), second);

    // A component destroyed on its own is no longer answered; an entry goes with its object;
    // a new build starts the table afresh.
    auto* other = kit.Add<OtherPart>(child);
    world.Destroy(other);
    world.Step(1 / 60.f);
    EXPECT_EQ(kit.refs().Get<OtherPart>(), nullptr);
    // With the destroyed component's entry gone, the next one added is noted as if it were the
    // first.
    auto* replacement = kit.Add<OtherPart>(child);
    EXPECT_EQ(kit.refs().Get<OtherPart>(), replacement);
    world.Destroy(child);
    // The entry now points at the second Part, on the child. The first still lives on the parent,
    // but the table does not fall back to it. The answer must be null at once, before the step
    // that follows Destroy.
    EXPECT_EQ(kit.refs().Get<Part>(), nullptr) << "being destroyed";
    world.Step(1 / 60.f);
    EXPECT_EQ(kit.refs().Get<Part>(), nullptr);
    // Leaves a live component in the old table, so the null from the new kit below shows that its
    // table began empty and not that the world had none.
    kit.Add<OtherPart>(parent);
    const SceneKit next(world);
    EXPECT_EQ(next.refs().Get<OtherPart>(), nullptr);
}

TEST(SceneKit, TheBuiltGameSceneAnswersEachOfItsPartsFromItsTable) {
    RoundScenario round("red", Record(1, 2, 10, 6));
    platform::World& world = round.world();
    // The lambda takes the types as a template pack and runs the check once for each. A new scene
    // part is covered only when it is added to this list.
    [&]<class... T>() {
        (ExpectTheTableAnswers<T>(world), ...);
    }.template operator()<Game, GameManager, GameMode, RoundManager, RoundManagerChecks, XManager, GridLevel,
                          ShapeManager, ShapeSwipe, XLine, CannonFire, SeedThrowManager, Goal, Score, FlowerStarManager,
                          UISwipeCounter, UITargetShape, NextColourUI, TamoInGame, TamoInWorld, Tamo_Points,
                          TutorialHighlight, platform::Camera>();
}
