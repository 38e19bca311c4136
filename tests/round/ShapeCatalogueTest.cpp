// The seven target shapes: every rotation, mirror and direction of tracing is accepted, the
// Square's fourth step is free, and a trace is judged against the current target only.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "round/Shape.h"
#include "round/ShapeManager.h"

namespace {

// Turns a step sequence a quarter turn anticlockwise: right -> up -> left -> down -> right.
int Turn(int dir) {
    switch (dir) {
        case kRight: return kUp;
        case kUp: return kLeft;
        case kLeft: return kDown;
        default: return kRight;
    }
}
int Mirror(int dir) { return dir == kLeft ? kRight : dir == kRight ? kLeft : dir; }
int Opposite(int dir) {
    switch (dir) {
        case kRight: return kLeft;
        case kLeft: return kRight;
        case kUp: return kDown;
        default: return kUp;
    }
}

// Every way of tracing the same cells: four turns, mirrored or not, from either end.
std::set<std::vector<int>> AllTracings(const std::vector<int>& base) {
    // The set drops tracings that coincide, so its size reflects the shape's symmetry: all 16 ways
    // differ for "DDR", while "DDD" leaves only 4.
    std::set<std::vector<int>> all;
    for (int mirror = 0; mirror < 2; ++mirror) {
        std::vector<int> steps = base;
        if (mirror) std::transform(steps.begin(), steps.end(), steps.begin(), Mirror);
        for (int turn = 0; turn < 4; ++turn) {
            all.insert(steps);
            // Walking the same cells from the far end reverses the order and also flips each step:
            // "DDR" read backwards is "RDD", and flipped it becomes "LUU".
            std::vector<int> reversed(steps.rbegin(), steps.rend());
            std::transform(reversed.begin(), reversed.end(), reversed.begin(), Opposite);
            all.insert(reversed);
            std::transform(steps.begin(), steps.end(), steps.begin(), Turn);
        }
    }
    return all;
}

struct ShapeCase {
    int shape;
    const char* base;  // one tracing of the shape
    int rows;          // rows the catalogue holds
};

class ShapeTracings : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTracings, EveryRotationMirrorAndDirectionMatchesAndNothingElse) {
    const auto catalogue = BuildShapeCatalogue();
    const ShapeCase c = GetParam();
    const Shape& shape = catalogue[static_cast<std::size_t>(c.shape)];
    EXPECT_EQ(shape.numberOfCombination, c.rows);
    const auto tracings = AllTracings(StepsFromLetters(c.base));
    for (const auto& steps : tracings) EXPECT_TRUE(TraceMatchesShape(shape, steps)) << c.base;
    // The Square also accepts an open trace of three sides, so only its closed tracings are
    // compared with the rows.
    if (c.shape != 0) {
        // The other half of the comparison: the tracings had to match the shape above, and here a
        // row that is not a real tracing fails.
        for (const auto& row : shape.swipeCombination) EXPECT_TRUE(tracings.count(row)) << c.base;
    }
    // No other shape takes these traces.
    for (const Shape& other : catalogue) {
        if (other.shapeName == c.shape) continue;
        // Length matters here as much as direction: "DD" must not pass as the start of "DDD", and
        // the other three-step shapes must not pass for the Square, which takes three steps as
        // well.
        for (const auto& steps : tracings) EXPECT_FALSE(TraceMatchesShape(other, steps)) << other.shapeName;
    }
}

// Row counts follow from symmetry. "DDR" has none, so 4 turns, 2 mirrors and 2 ends give 16;
// "RDLU", "DRD" and "RU" each have one coincidence that halves this to 8; a straight line gains
// nothing from mirroring or reversing, which leaves its 4 turns.
INSTANTIATE_TEST_SUITE_P(Catalogue, ShapeTracings,
                         ::testing::Values(ShapeCase{0, "RDLU", 8}, ShapeCase{1, "DRD", 8}, ShapeCase{2, "DDD", 4},
                                           ShapeCase{3, "DDR", 16}, ShapeCase{4, "RU", 8}, ShapeCase{5, "R", 4},
                                           ShapeCase{6, "DD", 4}));

TEST(ShapeCatalogue, TableValues) {
    const auto c = BuildShapeCatalogue();
    const int chances[] = {45, 55, 65, 70, 80, 100, 80};
    const int lowest[] = {3, 3, 3, 3, 2, 1, 2};
    const int highest[] = {4, 3, 3, 3, 2, 1, 2};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(c[static_cast<std::size_t>(i)].shapeName, i);
        EXPECT_EQ(c[static_cast<std::size_t>(i)].randomChance, chances[i]);
        EXPECT_EQ(c[static_cast<std::size_t>(i)].lowestShapeNumSwipes, lowest[i]);
        EXPECT_EQ(c[static_cast<std::size_t>(i)].highestShapeNumSwipes, highest[i]);
    }
    EXPECT_EQ(c[0].combinationLength, (std::vector<int>{3, 4}));
    EXPECT_EQ(ShapeManager::ShapeNames[6], "3Line");
}

// A fourth step may go anywhere, but two or five steps are refused and the first three must still
// go round a block.
TEST(ShapeCatalogue, SquareFourthStepIsNotCompared) {
    const Shape square = BuildShapeCatalogue()[0];
    struct Case {
        const char* steps;
        bool match;
    } cases[] = {
        {"RD", false},     // too few
        {"RDL", true},     // three sides of a block
        {"RDLU", true},    // closed back onto the first cell
        {"RDLL", true},    // a fourth step outwards
        {"RDR", false},    // not a block
        {"RDLUR", false},  // too many
    };
    for (const auto& c : cases) EXPECT_EQ(TraceMatchesShape(square, StepsFromLetters(c.steps)), c.match) << c.steps;
}

TEST(ShapeCatalogue, CornerWithAThirdStepNoLongerMatches) {
    const Shape corner = BuildShapeCatalogue()[4];
    EXPECT_TRUE(TraceMatchesShape(corner, StepsFromLetters("RU")));
    EXPECT_FALSE(TraceMatchesShape(corner, StepsFromLetters("RUU")));
}

// Seeds the shared generator so the draws repeat from run to run, and unseeds it so later tests do
// not inherit the sequence. world has to be declared before manager, because members are
// initialised in that order and manager is created from it.
class ShapeQueue : public ::testing::Test {
protected:
    void SetUp() override { platform::Random::Seed(7); }
    void TearDown() override { platform::Random::Unseed(); }
    platform::World world;
    ShapeManager* manager = world.Create("ShapeManager")->AddComponent<ShapeManager>();
};

TEST_F(ShapeQueue, NoThirdRepeatOutsideTheAllowedShapes) {
    // The list names shapes to leave out, so an empty one keeps all seven.
    manager->SetAvailableShapes({});
    for (int shape = 0; shape < 7; ++shape) {
        for (int draw = 0; draw < 200; ++draw) {
            // Both entries are put back before each draw, so each one faces a tail of two alike.
            // Without the rule even the Square, weight 45 of 495, would come up about 18 times in
            // 200 draws, enough to be noticed.
            manager->nextShape = {shape, shape};
            const int next = manager->RandomShape();
            const bool allowed =
                shape == ShapeManager::Dash || shape == ShapeManager::Corner || shape == ShapeManager::ThreeLine;
            if (!allowed) {
                ASSERT_NE(next, shape) << shape;
            }
        }
    }
}

TEST_F(ShapeQueue, AllowedShapesAndAnOnlyShapeMayRepeat) {
    manager->SetAvailableShapes({"Square", "Z", "Line", "L", "Corner", "3Line"});  // Dash only
    manager->nextShape = {ShapeManager::Dash, ShapeManager::Dash};
    EXPECT_EQ(manager->RandomShape(), ShapeManager::Dash);
    manager->SetAvailableShapes({"Z", "Line", "L", "Corner", "Dash", "3Line"});  // Square only
    // Square is not among the shapes free to repeat, but with nothing else to draw the repeat is
    // accepted.
    manager->nextShape = {ShapeManager::Square, ShapeManager::Square};
    EXPECT_EQ(manager->RandomShape(), ShapeManager::Square);
}

TEST_F(ShapeQueue, ExcludedShapesAreNeverDrawnButStartingTargetsStay) {
    manager->SetAvailableShapes({"Dash", "Corner"});
    EXPECT_EQ(manager->availableShapes, (std::vector<int>{0, 1, 2, 3, 6}));
    // All ten are excluded shapes: the exclusion applies to new draws and leaves a queue set by
    // hand alone. That is why the loop below checks only the newest entry, at the back.
    manager->SetQueue({5, 5, 4, 4, 5, 4, 5, 4, 5, 4});
    EXPECT_EQ(manager->ShapeNum(), ShapeManager::Dash);
    for (int i = 0; i < 500; ++i) {
        manager->FoundShape();
        ASSERT_EQ(manager->nextShape.size(), 10u);
        const int drawn = manager->nextShape.back();
        ASSERT_NE(drawn, ShapeManager::Dash);
        ASSERT_NE(drawn, ShapeManager::Corner);
    }
}

TEST_F(ShapeQueue, DrawsFollowTheWeights) {
    manager->SetAvailableShapes({});
    std::vector<int> counts(7, 0);
    const int draws = 70000;
    for (int i = 0; i < draws; ++i) {
        manager->nextShape = {i % 7};  // never two alike at the tail
        ++counts[static_cast<std::size_t>(manager->RandomShape())];
    }
    const double total = 45 + 55 + 65 + 70 + 80 + 100 + 80;
    const int chances[] = {45, 55, 65, 70, 80, 100, 80};
    // Dash should get 100/495, about 0.202, or some 14,100 of the draws. The 0.01 margin is 700
    // draws, several times the spread that chance alone gives.
    for (int s = 0; s < 7; ++s)
        EXPECT_NEAR(counts[static_cast<std::size_t>(s)] / double(draws), chances[s] / total, 0.01) << s;
}

TEST_F(ShapeQueue, LowestShapePrefersTheLaterOfATie) {
    manager->SetAvailableShapes({});
    // The result is a shape, not a step count: Dash wins with its single step. Without it Corner
    // and 3Line tie at 2 and the later is taken; with every shape left out the answer falls back
    // to Square.
    EXPECT_EQ(manager->GetLowestValue(), ShapeManager::Dash);
    manager->SetAvailableShapes({"Dash"});
    EXPECT_EQ(manager->GetLowestValue(), ShapeManager::ThreeLine);
    manager->SetAvailableShapes({"Square", "Z", "Line", "L", "Corner", "Dash", "3Line"});
    EXPECT_EQ(manager->GetLowestValue(), ShapeManager::Square);
}

}  // namespace
