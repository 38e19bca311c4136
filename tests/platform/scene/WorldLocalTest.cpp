// Two worlds in one process keep their WorldLocal values and random draws apart; a world's step
// and a CurrentWorldScope decide which world the statics answer for.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// The 7 is what each world starts from, and an unusual start value keeps an untouched counter
// distinct from one that is merely zero.
WorldLocal<int> gCounter{7};
WorldLocal<World*> gPublished;

// Publishes its world's instance and counts the frames it saw, through the statics alone.
class Publisher : public Component {
public:
    // Both writes name no world for the statics: they reach the right one only because Step makes
    // the component's world current while it runs.
    void Update() override {
        gPublished = &world();
        gCounter += 1;
    }
};

std::vector<int> Draws(int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(Random::Range(0, 1000000));
    return draws;
}

TEST(WorldLocalTest, EachWorldHasItsOwnValueStartingFromTheInitialOne) {
    World a;
    gCounter = 1;
    // Making b does not disturb a's value of 1, which the scope below finds again.
    World b;  // made last: current
    EXPECT_EQ(gCounter, 7);
    gCounter = 2;
    {
        const CurrentWorldScope scope(a);
        EXPECT_EQ(gCounter, 1);
    }
    EXPECT_EQ(gCounter, 2);
}

TEST(WorldLocalTest, AStepMakesItsWorldCurrentAndRestoresThePreviousOne) {
    World a;
    a.Create("publisher")->AddComponent<Publisher>();
    World b;
    b.Create("publisher")->AddComponent<Publisher>();
    for (int i = 0; i < 3; ++i) a.Step(0.02f);
    b.Step(0.02f);
    b.Step(0.02f);
    // b was made last, so it is current outside any step, and a's steps did not change that.
    EXPECT_EQ(gPublished, &b);
    const int framesInB = gCounter - 7;
    EXPECT_GT(framesInB, 0);
    const CurrentWorldScope scope(a);
    EXPECT_EQ(gPublished, &a);
    // a was stepped three times and b twice, so a's counter is one frame ahead. Comparing the two
    // avoids fixing the number of frames.
    EXPECT_EQ(gCounter - 7, framesInB + 1);
}

TEST(WorldLocalTest, DestroyingTheCurrentWorldGoesBackToThePreviousOne) {
    World a;
    gCounter = 1;
    {
        World b;
        gCounter = 2;
    }
    EXPECT_EQ(&World::Current(), &a);
    EXPECT_EQ(gCounter, 1);
}

TEST(WorldLocalTest, ThreadsWithoutAWorldHaveTheirOwnValues) {
    World here;
    gCounter = 3;
    int seenElsewhere = 0;
    // The current world belongs to a thread, so the new thread has none and its 4 stays apart from
    // the 3 here. The join comes before seenElsewhere is read.
    std::thread([&] {
        EXPECT_EQ(World::CurrentOrNull(), nullptr);
        gCounter = 4;
        seenElsewhere = gCounter;
    }).join();
    EXPECT_EQ(seenElsewhere, 4);
    EXPECT_EQ(gCounter, 3);
}

TEST(WorldLocalTest, EachWorldDrawsFromItsOwnSeededGenerator) {
    std::vector<int> expected;
    {
        World alone;
        Random::Seed(99);
        expected = Draws(6);
    }
    World a;
    // Seeding applies to the current world, so each Seed must follow directly after its own world
    // is made.
    Random::Seed(99);
    World b;
    Random::Seed(99);
    std::vector<int> fromA, fromB;
    for (int i = 0; i < 3; ++i) {  // interleaved, and b draws twice as often at first
        {
            const CurrentWorldScope scope(a);
            fromA.push_back(Random::Range(0, 1000000));
        }
        fromB.push_back(Random::Range(0, 1000000));
        fromB.push_back(Random::Range(0, 1000000));
    }
    const CurrentWorldScope scope(a);
    // a has made three draws in the loop and makes its last three here, while b made all six
    // there. Both must match the sequence of the world that ran alone.
    for (int draw : Draws(3)) fromA.push_back(draw);
    EXPECT_EQ(fromA, expected);
    EXPECT_EQ(fromB, expected);
    EXPECT_TRUE(Random::IsSeeded());
}

TEST(WorldLocalTest, SeedingOneWorldLeavesTheOtherUnseeded) {
    World a;
    World b;
    // This seeds b, the world made last.
    Random::Seed(5);
    const CurrentWorldScope scope(a);
    EXPECT_FALSE(Random::IsSeeded());
}

}  // namespace
}  // namespace platform
