/*
 * Checks that MapTunables::Parse lays the keys of a JSON text over the defaults, and that it
 * refuses a faulty text with an error naming the faulty part.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenes/MapTunables.h"

namespace {

TEST(MapTunables, KeysGivenReplaceTheDefaultsAndTheRestStay) {
    MapTunables t;
    std::string error;
    // The list names eight worlds although only the fourth, index 3, changes: a list of another
    // length is refused, and an empty object leaves its world as it was.
    ASSERT_TRUE(MapTunables::Parse(R"({"buttonRadius":0.5,"planetToLevelWaitingTime":0,
        "worlds":[{},{},{},{"ring":[0,0.5,1,1],"snow":true},{},{},{},{}]})",
                                   t, error))
        << error;
    EXPECT_FLOAT_EQ(t.buttonRadius, 0.5f);
    EXPECT_FLOAT_EQ(t.planetToLevelWaitingTime, 0);
    EXPECT_EQ(t.worlds[3].ring, (platform::Color{0, 0.5f, 1, 1}));
    EXPECT_TRUE(t.worlds[3].snow);
    EXPECT_FALSE(t.worlds[2].snow);
    EXPECT_FLOAT_EQ(t.circleRadius, MapTunables{}.circleRadius);
}

TEST(MapTunables, AFaultyFileIsRefusedWithWhatIsWrongAndChangesNothing) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text breaks one rule, and the error must name the place. Worlds count from 0, so the
    // eighth entry is reported as "world 7".
    for (const Case c : {Case{"[1, 2]", "JSON object"}, Case{R"({"buttonRadius":-1})", "buttonRadius"},
                         Case{R"({"centre":[1]})", "centre"}, Case{R"({"worlds":[{}]})", "eight worlds"},
                         Case{R"({"arrowColours":[[1,1,1,1]]})", "arrowColours"},
                         Case{R"({"worlds":[{},{},{},{},{},{},{},{"petals":[2,0,0,1]}]})", "world 7"}}) {
        MapTunables t;
        std::string error;
        EXPECT_FALSE(MapTunables::Parse(c.text, t, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(t.buttonRadius, MapTunables{}.buttonRadius);
    }
}

}  // namespace
