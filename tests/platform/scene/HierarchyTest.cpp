/*
 * Builds small object trees in a World and checks what follows from the parent links: world
 * positions, child order, component searches and named messages. Positions are set through local
 * values and read back as world values, so each expected number is the local one carried up
 * through the parents. Each test makes its own World, which the objects it creates belong to, and
 * the raw pointers are used only while that World lives.
 */
#include <gtest/gtest.h>

#include "platform/scene/World.h"

using namespace platform;

namespace {
// Rotations by 90 degrees go through floating-point sine and cosine, so components are compared
// within 1e-4 and not for equality.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(HierarchyTest, WorldPositionsFollowParentTranslationRotationAndScale) {
    World world;
    GameObject* board = world.Create("board");
    board->transform().localPosition = {10, 0, 0};
    board->transform().localEulerAngles = {0, 0, 90};
    board->transform().localScale = {2, 2, 1};
    GameObject* cell = world.Create("cell", board);
    cell->transform().localPosition = {1, 0, 0};
    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns to (0, 2)
    // and moves to (10, 2).
    ExpectNear(cell->transform().position(), {10, 2, 0});
    cell->transform().SetPosition({10, 4, 0});
    // The same steps undone in reverse: (10, 4) less the board's (10, 0) is (0, 4), turned back it
    // is (4, 0), and halved it is (2, 0).
    ExpectNear(cell->transform().localPosition, {2, 0, 0});
    ExpectNear(cell->transform().InverseTransformPoint(cell->transform().TransformPoint({3, 1, 0})), {3, 1, 0});
}

TEST(HierarchyTest, ReparentingCanKeepTheWorldPosition) {
    World world;
    GameObject* a = world.Create("a");
    a->transform().localPosition = {5, 5, 0};
    GameObject* b = world.Create("b");
    b->transform().localPosition = {1, 1, 0};
    // With true the local position is recomputed so that the object stays put: (1, 1) - (5, 5) =
    // (-4, -4).
    b->SetParent(a, true);
    ExpectNear(b->transform().position(), {1, 1, 0});
    ExpectNear(b->transform().localPosition, {-4, -4, 0});
    EXPECT_EQ(a->FindChild("b"), b);
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(HierarchyTest, SiblingOrderIsTheDrawingOrder) {
    World world;
    GameObject* root = world.Create("root");
    GameObject* a = world.Create("a", root);
    GameObject* b = world.Create("b", root);
    GameObject* c = world.Create("c", root);
    a->SetAsLastSibling();
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{b, c, a}));
    c->SetAsFirstSibling();
    // From a, b, c the first move gives b, c, a and the second gives c, b, a. Each move keeps the
    // others in their relative order.
    EXPECT_EQ(root->children(), (std::vector<GameObject*>{c, b, a}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(root->FindChild("b"), b);
}

namespace {
struct Marker : Component {
    int value = 0;
};
struct Other : Component {};
}  // namespace

TEST(HierarchyTest, ComponentSearchesWalkTheHierarchy) {
    World world;
    GameObject* root = world.Create("root");
    GameObject* mid = world.Create("mid", root);
    GameObject* leaf = world.Create("leaf", mid);
    leaf->AddComponent<Marker>()->value = 1;
    GameObject* off = world.Create("off", root);
    off->AddComponent<Marker>()->value = 2;
    off->SetActive(false);
    // Searches downwards skip the inactive object unless true is passed, so the plain count below
    // is 1 and the full one 2.
    EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 1);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    // The upward search starts at the object itself: the only Marker on this path is the leaf's
    // own.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>()->value, 1);
    EXPECT_EQ(leaf->GetComponent<Other>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>()->value, 1);
}

TEST(HierarchyTest, MessagesCallNamedOperations) {
    World world;
    GameObject* o = world.Create("o");
    int calls = 0;
    // Both components define the same operation, adding 1 and 10, so the total of 11 shows that
    // each ran exactly once.
    o->AddComponent<Marker>()->DefineOperation("Pop", [&] { ++calls; });
    o->AddComponent<Other>()->DefineOperation("Pop", [&] { calls += 10; });
    EXPECT_TRUE(o->SendMessage("Pop"));
    EXPECT_FALSE(o->SendMessage("Missing"));
    EXPECT_EQ(calls, 11);
}

// The position is read after each change so that a value kept from the previous read would show up
// as stale.
TEST(HierarchyTest, AWorldPositionReadTwiceFollowsEveryChangeUpTheChainInBetween) {
    World world;
    GameObject* board = world.Create("board");
    GameObject* row = world.Create("row", board);
    GameObject* cell = world.Create("cell", row);
    GameObject* other = world.Create("other");
    cell->transform().localPosition = {1, 0, 0};
    ExpectNear(cell->transform().position(), {1, 0, 0});

    board->transform().localPosition = {0, 5, 0};  // two levels up
    ExpectNear(cell->transform().position(), {1, 5, 0});
    row->transform().localEulerAngles = {0, 0, 90};
    ExpectNear(cell->transform().position(), {0, 6, 0});
    board->transform().localScale = {3, 3, 1};
    // The row's turn puts the cell at (0, 1) within the board. Scaled by 3 that is (0, 3), and the
    // board's own 5 makes it (0, 8).
    ExpectNear(cell->transform().position(), {0, 8, 0});
    other->transform().localPosition = {-7, 0, 0};
    // Without the second argument the local values stay and the world position jumps: the board's
    // scale and offset drop out, and (0, 1) is now measured from (-7, 0).
    row->SetParent(other);
    ExpectNear(cell->transform().position(), {-7, 1, 0});
    row->SetParent(nullptr);
    ExpectNear(cell->transform().position(), {0, 1, 0});
}
