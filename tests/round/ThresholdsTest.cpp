// When flower stars come into the girl's hand.
#include <gtest/gtest.h>

#include "round/FlowerStarManager.h"

namespace {

TEST(FlowerThresholds, TheRoundTotalsTwentyAndForty) {
    struct Case {
        int total;
        int difficulty;
        std::vector<int> expected;
    } cases[] = {
        {20, 0, {4, 6, 8}}, {20, 1, {6, 10, 14}}, {20, 2, {7, 12, 17}}, {40, 0, {8, 12, 16}}, {40, 2, {14, 24, 34}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlowerStarManager::Thresholds(c.total, c.difficulty, 3), c.expected)
            << c.total << "/" << c.difficulty;
    }
}

TEST(FlowerThresholds, HardLevelsBringTheFirstFlowerEarlier) {
    // a is at most 4 on hard and 8 otherwise, even for long levels.
    EXPECT_EQ(FlowerStarManager::Thresholds(200, 2, 1).front() - 4,
              FlowerStarManager::Thresholds(200, 2, 2)[1] - FlowerStarManager::Thresholds(200, 2, 2)[0]);
    const auto easy = FlowerStarManager::Thresholds(200, 0, 2);
    EXPECT_EQ(easy[0] - (easy[1] - easy[0]), 8);
}

TEST(FlowerThresholds, RepeatsArePushedUpButNeverPastTheTop) {
    // Two moves: a = 1 and b = 0, so every flower wants 1; the top is 1 as well.
    EXPECT_EQ(FlowerStarManager::Thresholds(2, 0, 3), (std::vector<int>{1, 1, 1}));
    // Five moves on hard: a = 1 (0.5 rounds to even 0, then clamped), b = 1, top 4.
    EXPECT_EQ(FlowerStarManager::Thresholds(5, 2, 5), (std::vector<int>{2, 3, 4, 4, 4}));
    // A round with no moves at all still gives an answer.
    EXPECT_EQ(FlowerStarManager::Thresholds(0, 1, 2).size(), 2u);
}

}  // namespace
