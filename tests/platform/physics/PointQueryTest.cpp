/*
 * Checks which 2D colliders lie under a world point and in what order they come back, topmost
 * first. Higher sortingOrder wins, then smaller z, then the later place in the scene walk. The
 * ordering tests stack boxes on the origin and compare the whole list of names; the parameterised
 * test puts one collider under a scaled parent and asks both the collider and the world query
 * about the same point. Apart from the check after destruction nothing steps the world, so a
 * collider must be found as soon as it is added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

// The box is centred on its object, so at x = y = 0 it covers -1 to 1 on both axes: {0, 0} hits it
// and {5, 5} misses.
GameObject* MakeBox(World& world, const std::string& name, GameObject* parent = nullptr, float z = 0,
                    int sortingOrder = 0) {
    GameObject* object = world.Create(name, parent);
    object->transform().localPosition = {0, 0, z};
    object->AddComponent<BoxCollider2D>(Vec2{2, 2})->sortingOrder = sortingOrder;
    return object;
}

std::vector<std::string> NamesUnder(World& world, Vec2 point) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll(world, point)) names.push_back(c->gameObject()->name());
    return names;
}

}  // namespace

TEST(PointQueryTest, NothingUnderAnEmptyPoint) {
    World world;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);  // no physics yet
    MakeBox(world, "box");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapPointAll({5, 5}).empty());
}

// nearButLow is created before drawnLast yet comes ahead of it, because z -5 is nearer than 0.
// farButHigh has the farthest z, 3, and still comes first through its sortingOrder of 2.
TEST(PointQueryTest, SortingOrderBeatsDepthAndDepthBeatsDrawingOrder) {
    World world;
    MakeBox(world, "nearButLow", nullptr, -5, 0);
    MakeBox(world, "farButHigh", nullptr, 3, 2);
    MakeBox(world, "drawnLast", nullptr, 0, 0);
    MakeBox(world, "nearest", nullptr, -6, 0);
    EXPECT_EQ(NamesUnder(world, {0, 0}),
              (std::vector<std::string>{"farButHigh", "nearest", "nearButLow", "drawnLast"}));
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0})->gameObject()->name(), "farButHigh");
}

// The walk is board, a, aChild, b, bChild, later root, and the hits are its reverse. aChild is
// created after bChild, so sorting by creation would wrongly put it above bChild.
TEST(PointQueryTest, DrawingOrderIsADepthFirstWalkInChildOrder) {
    World world;
    GameObject* board = MakeBox(world, "board");
    GameObject* a = MakeBox(world, "a", board);
    GameObject* b = MakeBox(world, "b", board);
    MakeBox(world, "bChild", b);
    GameObject* aChild = MakeBox(world, "aChild", a);
    MakeBox(world, "later root");
    EXPECT_EQ(NamesUnder(world, {0, 0}),
              (std::vector<std::string>{"later root", "bChild", "b", "aChild", "a", "board"}));

    // Moving a subtree to the end of its siblings draws it, with its children, above them.
    a->SetAsLastSibling();
    EXPECT_EQ(NamesUnder(world, {0, 0}),
              (std::vector<std::string>{"later root", "aChild", "a", "bChild", "b", "board"}));

    // A child whose own position puts it nearer the camera wins over anything drawn later.
    aChild->transform().localPosition.z = -1;
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0})->gameObject(), aChild);
}

TEST(PointQueryTest, InactiveDisabledAndDestroyedCollidersAreSkipped) {
    World world;
    GameObject* below = MakeBox(world, "below");
    GameObject* parent = world.Create("parent");
    GameObject* inside = MakeBox(world, "inside", parent);
    GameObject* disabled = MakeBox(world, "disabled");
    disabled->GetComponent<Collider2D>()->SetEnabled(false);
    // The box named inside stays active and enabled itself; its parent alone takes it out of the
    // hits.
    parent->SetActive(false);
    EXPECT_EQ(NamesUnder(world, {0, 0}), (std::vector<std::string>{"below"}));

    parent->SetActive(true);
    disabled->GetComponent<Collider2D>()->SetEnabled(true);
    EXPECT_EQ(NamesUnder(world, {0, 0}), (std::vector<std::string>{"disabled", "inside", "below"}));

    // Destroyed objects are not hit for the rest of their last frame, nor after it.
    world.Destroy(disabled);
    // Here the collider alone is destroyed and its object stays, while the line above destroys a
    // whole object.
    world.Destroy(inside->GetComponent<Collider2D>());
    EXPECT_EQ(NamesUnder(world, {0, 0}), (std::vector<std::string>{"below"}));
    world.Step(1 / 60.f);
    // The step must also drop the destroyed colliders from the system's own list, not just filter
    // them out of the hits.
    EXPECT_EQ(world.Get<PhysicsSystem>().colliders().size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPoint(world, {0, 0})->gameObject(), below);
}

namespace {

// position and rotationZ are local to a parent scaled by parentScale, offset is local to the
// shape, and point is in world space.
struct ShapeCase {
    // Becomes part of the test's name, so it must be unique and hold nothing but letters, digits
    // and underscores.
    const char* name;
    bool circle;
    Vec2 size;  // box size, or (radius, unused)
    Vec2 offset;
    Vec3 parentScale;
    Vec3 position;
    float rotationZ;
    Vec2 point;
    bool inside;
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

}  // namespace

TEST_P(ShapeTest, ContainsThePointOrNot) {
    const ShapeCase& c = GetParam();
    World world;
    GameObject* holder = world.Create("holder");
    holder->transform().localScale = c.parentScale;
    GameObject* object = world.Create("shape", holder);
    object->transform().localPosition = c.position;
    object->transform().localEulerAngles = {0, 0, c.rotationZ};
    Collider2D* collider = nullptr;
    if (c.circle) {
        collider = object->AddComponent<CircleCollider2D>(c.size.x);
    } else {
        collider = object->AddComponent<BoxCollider2D>(c.size);
    }
    collider->offset = c.offset;
    EXPECT_EQ(collider->OverlapPoint(c.point), c.inside);
    // No other collider exists here, so a miss returns null, which differs from collider and
    // agrees with inside being false.
    EXPECT_EQ(Physics2D::OverlapPoint(world, c.point) == collider, c.inside);
}

INSTANTIATE_TEST_SUITE_P(
    PointQueryTest, ShapeTest,
    testing::Values(
        ShapeCase{"BoxCorner", false, {2, 1}, {}, {1, 1, 1}, {0, 0, 0}, 0, {1, 0.5f}, true},
        ShapeCase{"BoxJustOutside", false, {2, 1}, {}, {1, 1, 1}, {0, 0, 0}, 0, {1.01f, 0}, false},
        ShapeCase{"RotatedBoxAlongItsDiagonal", false, {3, 0.2f}, {}, {1, 1, 1}, {0, 0, 0}, 45, {1, 1}, true},
        ShapeCase{"RotatedBoxNoLongerOnItsAxis", false, {3, 0.2f}, {}, {1, 1, 1}, {0, 0, 0}, 45, {1.2f, 0}, false},
        ShapeCase{"ScaledByItsParent", false, {1, 1}, {}, {3, 1, 1}, {0, 0, 0}, 0, {1.4f, 0}, true},
        ShapeCase{"ScaledOnlyAlongX", false, {1, 1}, {}, {3, 1, 1}, {0, 0, 0}, 0, {0, 0.6f}, false},
        ShapeCase{"OffsetTurnsWithTheBox", false, {1, 1}, {2, 0}, {1, 1, 1}, {1, 1, 0}, 90, {1, 3}, true},
        ShapeCase{"OffsetTurnsWithTheBoxNotLeftBehind", false, {1, 1}, {2, 0}, {1, 1, 1}, {1, 1, 0}, 90, {3, 1}, false},
        ShapeCase{"MovedObject", false, {1, 1}, {}, {2, 2, 1}, {5, 0, 0}, 0, {10.9f, 0}, true},
        ShapeCase{"CircleEdge", true, {1, 0}, {}, {1, 1, 1}, {0, 0, 0}, 0, {0.6f, 0.8f}, true},
        ShapeCase{"CircleOutsideItsBoundingBoxCorner", true, {1, 0}, {}, {1, 1, 1}, {0, 0, 0}, 0, {0.8f, 0.8f}, false},
        ShapeCase{"CircleTakesTheLargerScale", true, {1, 0}, {}, {2, 0.5f, 1}, {0, 0, 0}, 0, {0, 1.9f}, true},
        ShapeCase{"CircleWithOffset", true, {0.5f, 0}, {0, 3}, {1, 1, 1}, {0, 0, 0}, 0, {0, 3.4f}, true},
        ShapeCase{"CircleOffsetLeavesTheCentreEmpty", true, {0.5f, 0}, {0, 3}, {1, 1, 1}, {0, 0, 0}, 0, {0, 0}, false}),
    [](const testing::TestParamInfo<ShapeCase>& shape) { return std::string(shape.param.name); });
