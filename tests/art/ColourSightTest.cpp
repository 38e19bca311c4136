// The seed palettes under simulated colour-vision deficiencies: the full-severity matrices of
// Machado, Oliveira and Fernandes (2009), applied in linear RGB, then compared in CIELAB.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "support/TestEngine.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Rgb = std::array<double, 3>;

struct Deficiency {
    const char* name;
    Matrix matrix;
};

const Deficiency kDeficiencies[] = {
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Rgb Simulate(const platform::Color& colour, const Matrix& m) {
    const Rgb linear{ToLinear(colour.r), ToLinear(colour.g), ToLinear(colour.b)};
    Rgb out{};
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2], 0.0, 1.0);
    return out;
}

struct Lab {
    double lightness, chroma, hue;  // hue in degrees
};

Lab ToLab(const Rgb& linear) {
    const double x = (0.4124 * linear[0] + 0.3576 * linear[1] + 0.1805 * linear[2]) / 0.95047;
    const double y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
    const double z = (0.0193 * linear[0] + 0.1192 * linear[1] + 0.9505 * linear[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    const double a = 500 * (f(x) - f(y)), b = 200 * (f(y) - f(z));
    return {116 * f(y) - 16, std::hypot(a, b), std::fmod(std::atan2(b, a) * 180 / M_PI + 360, 360)};
}

// Two colours stay apart when their lightness differs clearly, or when both are coloured enough
// to show a hue and their hues differ clearly.
bool Apart(const Lab& p, const Lab& q) {
    constexpr double kLightness = 10, kChroma = 20, kHue = 30;
    const double hue = std::fabs(p.hue - q.hue);
    return std::fabs(p.lightness - q.lightness) >= kLightness ||
           (p.chroma >= kChroma && q.chroma >= kChroma && std::min(hue, 360 - hue) >= kHue);
}

// The first pair of colours that runs together under some deficiency, or empty.
std::string FirstClash(const std::array<platform::Color, 4>& colours) {
    for (const Deficiency& d : kDeficiencies) {
        for (int i = 0; i < 4; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                if (!Apart(ToLab(Simulate(colours[i], d.matrix)), ToLab(Simulate(colours[j], d.matrix))))
                    return std::string(d.name) + ": " + std::to_string(i) + " and " + std::to_string(j);
            }
        }
    }
    return {};
}

// The palette's colours as the game draws them, on the game's own art style.
std::array<platform::Color, 4> PaletteColours(int palette) {
    const auto engine = test_support::MakeSceneTestEngine(1);
    ArtStyle::Reload();
    auto& sight = engine->world().Get<ColourSight>();
    sight.palette = palette;
    return {art::SeedColour(sight, 0), art::SeedColour(sight, 1), art::SeedColour(sight, 2), art::SeedColour(sight, 3)};
}

TEST(ColourSight, ChosenPalettesKeepTheFourColoursApartUnderEachDeficiency) {
    const auto& palettes = ColourSight::Palettes();
    ASSERT_GT(palettes.size(), 1u);
    for (std::size_t p = 1; p < palettes.size(); ++p) {
        EXPECT_EQ(FirstClash(PaletteColours(static_cast<int>(p))), "") << palettes[p].name;
    }
}

TEST(ColourSight, TheDreamColoursRunTogetherForRedGreenBlindness) {
    // Why the palettes exist: blue and purple look alike without red or green cones.
    EXPECT_NE(FirstClash(PaletteColours(0)), "");
}

}  // namespace
