#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/save/CborNesting.h"

namespace {

using platform::CborNestingDepth;

std::string Cbor(const nlohmann::json& value) {
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_cbor(value);
    return {bytes.begin(), bytes.end()};
}

TEST(CborNesting, CountsTheDeepestContainerOfWhatTheLibraryWrites) {
    struct Case {
        nlohmann::json value;
        std::size_t depth;
    };
    const Case cases[] = {
        {42, 0},
        {"a text of more than twenty-four bytes, so its length takes a byte", 0},
        {nlohmann::json::array(), 1},
        {{1, 2, 3}, 1},
        {{{"a", {1, {2, {3}}}}, {"b", 2.5}}, 4},
        {{{"list", nlohmann::json::array({nlohmann::json::object()})}, {"n", -300000}}, 3},
        {nlohmann::json::binary({1, 2, 3}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CborNestingDepth(Cbor(c.value)), c.depth) << c.value.dump();
}

TEST(CborNesting, FollowsIndefiniteLengthsToTheirBreak) {
    // [_ 1, [_ 2]] and {_ "a": [_ ]} and an indefinite text of two chunks.
    EXPECT_EQ(CborNestingDepth("\x9f\x01\x9f\x02\xff\xff"), 2u);
    EXPECT_EQ(CborNestingDepth("\xbf\x61\x61\x9f\xff\xff"), 2u);
    EXPECT_EQ(CborNestingDepth("\x7f\x61\x61\x61\x62\xff"), 1u);
}

TEST(CborNesting, RefusesWhatIsNotOneWholeItem) {
    const std::string_view broken[] = {
        "",                                   // nothing
        std::string_view("\x83\x01\x02", 3),  // a list of three with two items
        "\x62\x61",                           // a text shorter than it says
        "\x01\x02",                           // two items
        "\xff",                               // a break outside any container
        "\x1c",                               // a reserved length
        "\x82\x01\xff",                       // a break inside a counted list
    };
    for (std::string_view bytes : broken) EXPECT_FALSE(CborNestingDepth(bytes)) << testing::PrintToString(bytes);
}

TEST(CborNesting, AMillionNestedListsAreMeasuredWithoutRecursion) {
    EXPECT_EQ(CborNestingDepth(std::string(1'000'000, '\x81') + '\x00'), 1'000'000u);
}

}  // namespace
