// Flower stars through a round: thresholds from the round's moves, a flower won by capturing
// its own seed, a flower dying after five captures, and the star sounds.
#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "RoundScenario.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XManager.h"
#include "round/FlowerStar.h"
#include "round/FlowerStarManager.h"
#include "round/RoundManager.h"

namespace {

const char* kDashOnly = R"(["Square","Z","Line","L","Corner","3Line"])";

TEST(FlowerStars, ThresholdsComeFromTheRoundsMovesAndDifficulty) {
    struct Case {
        int moves;
        int difficulty;
        std::vector<int> expected;
    } cases[] = {{20, 1, {6, 10, 14}}, {40, 2, {14, 24, 34}}, {20, 0, {4, 6, 8}}};
    for (const auto& c : cases) {
        RoundScenario round("red", Record(1, 2, c.moves, 10, 0, 0, 0, c.difficulty));
        ASSERT_TRUE(round.Settle());
        EXPECT_EQ(round.refs().Get<FlowerStarManager>()->pickedNumbers, c.expected) << c.moves << "/" << c.difficulty;
    }
}

// Throws into the top row until the flower of `flowerIndex` rides a seed in the girl's hand.
X* ThrowUntilAFlowerIsInHand(RoundScenario& round, const std::vector<int>& columns) {
    for (int col : columns) {
        round.Tap(4, col);
        EXPECT_TRUE(round.Settle());
    }
    round.Wait(1.0f);  // 0.1 s to her hand, 0.8 s on to the seed
    return round.refs().Get<XManager>()->TheNextX();
}

TEST(FlowerStars, CapturingTheFlowersOwnSeedWinsIt) {
    // Ten moves on easy: the first flower comes with the second seed into the hand.
    RoundScenario round("red", Record(1, 2, 10, 30, 0, 0, 0, 0, kDashOnly));
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.refs().Get<FlowerStarManager>()->pickedNumbers.front(), 2);
    X* carrier = ThrowUntilAFlowerIsInHand(round, {3, 4});
    ASSERT_NE(carrier, nullptr);
    ASSERT_TRUE(carrier->hasStarFlower);
    FlowerStar* flower = carrier->flowerStar;
    EXPECT_EQ(flower->SState(), FlowerStar::OnSeed);
    round.Tap(4, 0);  // the carrier lands on top of column 0
    ASSERT_TRUE(round.Settle());
    ASSERT_EQ(round.refs().Get<XManager>()->FindCell(4, 0)->_X_, carrier);
    round.Trace({{4, 0}, {3, 0}});
    ASSERT_TRUE(round.Settle());
    EXPECT_EQ(flower->SState(), FlowerStar::OnComplete);
    EXPECT_EQ(flower->moveCount, 0);  // the winning capture costs it no petal
    EXPECT_EQ(round.Snap().stars, (std::vector<int>{0}));
    EXPECT_EQ(round.refs().Get<FlowerStarManager>()->flowersAcheived, 1);
}

TEST(FlowerStars, AFlowerOnTheBoardDiesWithItsFifthPetal) {
    RoundScenario round("red", Record(1, 2, 10, 30, 0, 0, 0, 0, kDashOnly));
    ASSERT_TRUE(round.Settle());
    X* carrier = ThrowUntilAFlowerIsInHand(round, {3, 4});
    ASSERT_NE(carrier, nullptr);
    FlowerStar* flower = carrier->flowerStar;
    ASSERT_NE(flower, nullptr);
    round.Tap(4, 0);
    ASSERT_TRUE(round.Settle());
    // Five captures elsewhere, each costing it a petal.
    const std::vector<std::vector<std::pair<int, int>>> captures = {
        {{0, 1}, {0, 2}}, {{0, 1}, {0, 2}}, {{0, 1}, {0, 2}}, {{0, 3}, {0, 4}}, {{0, 3}, {0, 4}}};
    for (std::size_t i = 0; i < captures.size(); ++i) {
        EXPECT_EQ(flower->moveCount, static_cast<int>(i));
        round.Trace(captures[i]);
        ASSERT_TRUE(round.Settle());
    }
    EXPECT_EQ(round.Snap().captures, 5);
    EXPECT_EQ(flower->SState(), FlowerStar::OnDeath);
    EXPECT_FALSE(carrier->hasStarFlower);
    EXPECT_TRUE(round.Snap().stars.empty());
}

TEST(FlowerStars, TheThirdStarSoundsDifferent) {
    RoundScenario round("red", Record(1, 2, 10, 30));
    ASSERT_TRUE(round.Settle());
    const std::size_t before = round.sounds().size();
    for (int colour : {0, 1, 2}) round.refs().Get<RoundManager>()->AddStar(colour);
    std::vector<audio::SoundRequest> played;
    std::copy_if(round.sounds().begin() + static_cast<std::ptrdiff_t>(before), round.sounds().end(),
                 std::back_inserter(played),
                 [](const audio::SoundRequest& r) { return r.op == audio::SoundOp::Effect; });
    using audio::Effect;
    EXPECT_EQ(played, (std::vector<audio::SoundRequest>{Effect::Star, Effect::Star, Effect::ThirdStar}));
    EXPECT_EQ(round.refs().Get<RoundManager>()->collectedStars, (std::vector<int>{0, 1, 2}));
}

}  // namespace
