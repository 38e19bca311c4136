/*
 * Pins EaseValue down from four sides: the exact ends, known inner values, the symmetry between
 * the curves of a family, and which families leave the range 0 to 1. One table of families feeds
 * the tests that cover all curves, so a curve added there is checked for its ends, its mirror and
 * its range at once. Inner values have a table of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

using namespace platform;

namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
};

// The names are more than labels: the overshoot test picks out "back" and "elastic" by them.
// Linear has no in and out forms, so AllEases adds it separately.
const std::vector<Family> kFamilies = {
    {"quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

std::vector<Ease> AllEases() {
    std::vector<Ease> all = {Ease::Linear};
    for (const Family& f : kFamilies) all.insert(all.end(), {f.in, f.out, f.inOut});
    return all;
}

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndLandsExactlyOnOne) {
    for (Ease ease : AllEases()) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Exact equality is meant. The plain exponential form gives 2^-10, about 0.001, at time 0,
        // so a curve built on it needs its ends treated apart.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);  // a late or early frame never leaves the range ends
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
        // NaN fails every comparison, so a clamp written as t < 0 and t > 1 alone would let it
        // through.
        EXPECT_EQ(EaseValue(ease, NAN), 0.0f);
    }
}

// Values worked out by hand from the usual curve definitions.
TEST(EaseTest, InnerValuesFollowTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOut values come from halves: InOutQuad at 0.25 is InQuad(0.5) / 2 = 0.125. Back and
    // elastic use other constants there, so InOutBack at 0.25 is not half of InBack at 0.5. The
    // four OutBounce times fall into its four arcs, which meet at 4/11, 8/11 and 10/11.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, 0.98453125f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
    }
}

// Out is In played backwards, and InOut is In over the first half and Out over the second.
TEST(EaseTest, OutAndInOutAreMirrorsOfIn) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.9f}) {
            // For quad at 0.5 both sides are 0.75, the right one being 1 - 0.25.
            EXPECT_NEAR(EaseValue(f.out, t), 1 - EaseValue(f.in, 1 - t), 1e-5f) << "t " << t;
            // Point symmetry about the middle: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75,
            // which add up to 1.
            EXPECT_NEAR(EaseValue(f.inOut, t) + EaseValue(f.inOut, 1 - t), 1.0f, 1e-5f) << "t " << t;
        }
        EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootWhileTheOthersStayInRange) {
    // Samples the hundredths between the ends, which have their own test. The margin of 1e-6 keeps
    // rounding near 0 or 1 from counting as overshoot.
    auto leaves = [](Ease ease) {
        for (int i = 1; i < 100; ++i) {
            const float v = EaseValue(ease, i / 100.0f);
            if (v < -1e-6f || v > 1 + 1e-6f) return true;
        }
        return false;
    };
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.name);
        // Wrapped in std::string because comparing two const char* values would compare addresses.
        const bool overshoots = std::string(f.name) == "back" || std::string(f.name) == "elastic";
        EXPECT_EQ(leaves(f.in), overshoots);
        EXPECT_EQ(leaves(f.out), overshoots);
        EXPECT_EQ(leaves(f.inOut), overshoots);
    }
}
