// The list shuffle and the board's settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "board/BoardTunables.h"
#include "board/StaticGameTools.h"
#include "platform/core/Random.h"

// Both lists start alike and are shuffled from the same seed, so they must end alike. Sorting a
// copy then shows that no item was lost or doubled.
TEST(StaticGameTools, ShuffleKeepsEveryItemAndRepeatsUnderASeed) {
    std::vector<int> first(40), second(40);
    std::iota(first.begin(), first.end(), 0);
    std::iota(second.begin(), second.end(), 0);
    platform::Random::Seed(11);
    StaticGameTools::Shuffle(first);
    platform::Random::Seed(11);
    StaticGameTools::Shuffle(second);
    platform::Random::Unseed();
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(40);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    // A shuffle that did nothing would pass both checks above. With the seed fixed, this one
    // cannot fail by chance.
    EXPECT_NE(first, expected);
}

TEST(StaticGameTools, EveryOrderOfThreeIsAboutEquallyLikely) {
    platform::Random::Seed(5);
    std::map<std::vector<int>, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> list{0, 1, 2};
        StaticGameTools::Shuffle(list);
        counts[list] += 1;
    }
    // The seed is given up before the ASSERT, which leaves the test at once when it fails and
    // would skip a later Unseed.
    platform::Random::Unseed();
    // A map gains a key only when an order first turns up, so six keys mean all 3! orders
    // occurred. The loop below could not notice a missing one.
    ASSERT_EQ(counts.size(), 6u);
    // 6000 draws over six orders give 1000 each, so a count may lie from 880 to 1120.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, draws / 6, 120);
}

TEST(StaticGameTools, DrawsStayInRangeForShortAndLongLists) {
    platform::Random::Seed(3);
    // For n = 1 the two bounds leave 0 as the only answer. 255 and 256 sit at the edge of what a
    // byte can hold.
    for (int n : {1, 2, 3, 7, 128, 255, 256, 1000}) {
        for (int i = 0; i < 200; ++i) {
            const int k = StaticGameTools::DrawBelow(n);
            EXPECT_GE(k, 0);
            EXPECT_LT(k, n);
        }
    }
    std::vector<int> big(300);
    std::iota(big.begin(), big.end(), 0);
    StaticGameTools::Shuffle(big);  // longer than a byte can count: still ends
    std::sort(big.begin(), big.end());
    EXPECT_EQ(big.back(), 299);
    platform::Random::Unseed();
}

TEST(BoardTunables, ReadsNamedEasesAndRefusesBadValues) {
    BoardTunables read;
    std::string error;
    ASSERT_TRUE(
        BoardTunables::Parse(R"({"xDropTweenType":"OutBounce","tweenDuration":0.5,"introRandom":true})", read, error));
    EXPECT_EQ(read.xDropTweenType, platform::Ease::OutBounce);
    EXPECT_FLOAT_EQ(read.tweenDuration, 0.5f);
    EXPECT_TRUE(read.introRandom);
    EXPECT_EQ(read.xSlideTweenType, BoardTunables{}.xSlideTweenType);  // the rest keep their defaults
    BoardTunables untouched;
    EXPECT_FALSE(BoardTunables::Parse(R"({"xSlideTweenType":"Wobbly"})", untouched, error));
    EXPECT_NE(error.find("xSlideTweenType"), std::string::npos);
    EXPECT_FALSE(BoardTunables::Parse(R"({"tweenDuration":-1})", untouched, error));
    EXPECT_FALSE(BoardTunables::Parse("[]", untouched, error));
    // One object went through all three refusals, so none of them may have written this field,
    // even the one that named it.
    EXPECT_EQ(untouched.xSlideTweenType, BoardTunables{}.xSlideTweenType);
}
