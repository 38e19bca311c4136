/*
 * Paints eight small animated scenes, each a function with the same signature in a table indexed
 * by dream number. DrawDreamVignette wraps the number, makes sure the length is above zero and
 * hands the scene its colours. Each picture is worked out afresh from `t` and `length`, with
 * nothing kept between frames. Journeys that happen once run `t / length` through Smooth, while
 * repeating motion uses sin or fmod. Shapes are painted back to front, so the order of the draw
 * calls is the depth of the scene.
 */
#include "art/DreamVignettes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "art/ArtStyle.h"
#include "art/GirlArt.h"
#include "art/WorldScenery.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

// Eases in and out between 0 and 1: a quarter of the way gives 0.156, half gives 0.5. The clamp
// holds a journey at its end once its time is over, and at its start while the time is still
// negative.
float Smooth(float t) {
    t = platform::Clamp01(t);
    return t * t * (3 - 2 * t);
}

// The double modulo keeps the index in 0..3 for negative colours too: -1 becomes 3, and 5 becomes
// 1.
CreatureLook Seed(int colour, float radius, bool awake) {
    CreatureLook look;
    look.body = ArtStyle::Get().seed[static_cast<std::size_t>(((colour % 4) + 4) % 4)];
    look.radius = radius;
    look.eyeOpen = awake ? 1.0f : 0.0f;
    look.smile = 0.6f;
    look.shadow = false;
    return look;
}

// Where a star stands depends on `i` and `salt` alone, so time changes its size and brightness but
// never its place. Each call uses three salts in a row, `salt` to `salt + 2`, and each star's
// pulse repeats every two seconds from its own starting point.
void Twinkles(Canvas& canvas, float t, int count, Color colour, int salt) {
    for (int i = 0; i < count; ++i) {
        const Vec2 at{-2.4f + 4.8f * Scatter(i, salt), 0.2f + 2.2f * Scatter(i, salt + 1)};
        const float pulse = Pulse(std::fmod(t * 0.5f + Scatter(i, salt + 2), 1.0f));
        DrawSparkle(canvas, at, 0.06f + 0.08f * pulse, Faded(colour, 0.5f + 0.5f * pulse));
    }
}

constexpr float kDisc = 2.95f;  // what the bubble shows of a picture

// Everything of the disc below `top(x)`: a ground, a lake, a hill that stays inside the bubble.
template <class Top>
void FillGround(Canvas& canvas, Top top, Color colour) {
    // The outline runs left to right along the ground's top, then back right to left along the
    // lower rim of the disc. `first` and `last` mark where the ground is inside the disc, so the
    // return leg spans the same columns. This expects the visible ground to be one unbroken
    // stretch, since a gap in the middle would be bridged.
    constexpr int kSteps = 48;
    // Half the disc's height at x. The max keeps rounding at the disc's edge from giving sqrt a
    // negative number.
    const auto rim = [](float x) { return std::sqrt(std::max(0.0f, kDisc * kDisc - x * x)); };
    std::vector<Vec2> shape;
    float first = 0, last = 0;
    for (int i = 0; i <= kSteps; ++i) {
        const float x = -kDisc + 2 * kDisc * static_cast<float>(i) / kSteps;
        // A top that rises above the disc is cut to the rim. For the flat ground at -1.75 the
        // columns beyond about 2.37 on either side are skipped, so the first one kept is x =
        // -2.34.
        const float y = std::min(top(x), rim(x));
        if (y < -rim(x)) continue;  // the ground lies below the disc here
        if (shape.empty()) first = x;
        last = x;
        shape.push_back({x, y});
    }
    // With fewer than two columns there is no area to fill, and `first` and `last` may never have
    // been set.
    if (shape.size() < 2) return;
    for (int i = kSteps; i >= 0; --i) {
        const float x = first + (last - first) * static_cast<float>(i) / kSteps;
        shape.push_back({x, -rim(x)});
    }
    canvas.FillPolygon(shape, colour);
}

// A band of water across the lower disc, its top waving.
void Water(Canvas& canvas, float top, float t, Color colour) {
    FillGround(
        canvas, [&](float x) { return top + 0.07f * std::sin(x * 2.4f + t * 1.6f); }, colour);
}

// All parts are fractions of the width `w`, so a cloud keeps its shape at any size: a flat base
// with two puffs of unequal size on it.
void Cloud(Canvas& canvas, Vec2 at, float w, Color colour) {
    canvas.FillEllipse(at, {w * 0.5f, w * 0.16f}, colour);
    canvas.FillCircle(at + Vec2{-w * 0.18f, w * 0.1f}, w * 0.19f, colour);
    canvas.FillCircle(at + Vec2{w * 0.1f, w * 0.15f}, w * 0.24f, colour);
}

// 0: a paper boat carries two seeds across the moon's lake.
void BoatOnTheLake(Canvas& canvas, float t, float length, const WorldColours& c) {
    DrawGlow(canvas, {1.1f, 1.3f}, 1.8f, Faded(c.light, 0.35f));
    canvas.FillCircle({1.1f, 1.3f}, 0.75f, c.light);
    canvas.FillCircle({0.85f, 1.45f}, 0.16f, Darker(c.light, 0.08f));
    canvas.FillCircle({1.35f, 1.05f}, 0.11f, Darker(c.light, 0.08f));
    canvas.FillCircle({1.25f, 1.6f}, 0.07f, Darker(c.light, 0.08f));
    Twinkles(canvas, t, 9, c.light, 11);
    // Painted after the moon and stars and before the boat, so that the hull dips into the water
    // instead of being hidden by it.
    Water(canvas, -0.9f, t, Mix(c.far, c.skyTop, 0.3f));
    canvas.FillEllipse({1.1f, -1.3f}, {0.7f, 0.08f}, Faded(c.light, 0.4f));  // the moon on the water
    // The crossing takes the whole dream, from x = -2.2 to 1.8, slow at both ends.
    const float x = -2.2f + 4.0f * Smooth(t / length);
    const float bob = 0.06f * std::sin(t * 2.2f);
    // Translate stands on the left, so the boat rocks about its own origin near the waterline and
    // not about the middle of the disc. The angle is in radians, at most about 3 degrees either
    // way.
    canvas.PushTransform(Matrix2D::Translate({x, -0.85f + bob}) * Matrix2D::Rotate(0.05f * std::sin(t * 1.7f)));
    const Vec2 hull[4] = {{-0.75f, 0.1f}, {0.75f, 0.1f}, {0.5f, -0.28f}, {-0.5f, -0.28f}};
    canvas.FillPolygon(hull, Lighter(c.light, 0.3f));
    const Vec2 sail[3] = {{0.02f, 0.15f}, {0.02f, 1.05f}, {0.55f, 0.2f}};
    canvas.FillPolygon(sail, Faded({1, 1, 1, 1}, 0.92f));
    DrawCreature(canvas, {-0.35f, 0.32f}, Seed(0, 0.22f, false));
    // The smaller seed's centre is 0.3 above the first one's, less than their radii together
    // (0.38), so it sits on its companion without a gap.
    DrawCreature(canvas, {-0.02f - 0.3f, 0.62f}, Seed(1, 0.16f, true));
    canvas.PopTransform();
}

// 1: the mushrooms hum the seeds a lullaby, notes drifting up.
void MushroomLullaby(Canvas& canvas, float t, float, const WorldColours& c) {
    FillGround(
        canvas, [](float x) { return -1.3f - 0.08f * x * x; }, c.near);
    const std::array<Vec2, 3> feet{{{-1.3f, -1.4f}, {0.1f, -1.5f}, {1.3f, -1.35f}}};
    for (std::size_t i = 0; i < feet.size(); ++i) {
        // The middle mushroom stands 1.2 tall and the outer two 0.8. The sine stretches each by up
        // to 0.06, and the stem and cap both use `h`, so they stay joined.
        const float h = 0.8f + 0.4f * static_cast<float>(i % 2) + 0.06f * std::sin(t * 2 + i);
        const Vec2 f = feet[i];
        DrawGlow(canvas, f + Vec2{0, h}, 1.0f, Faded(c.accent, 0.35f));
        canvas.FillRoundedRect(f + Vec2{0, h * 0.5f}, {0.22f, h}, 0.1f, Lighter(c.light, 0.4f));
        canvas.FillEllipse(f + Vec2{0, h}, {0.55f, 0.34f}, c.accent);
        canvas.FillCircle(f + Vec2{-0.2f, h + 0.12f}, 0.06f, {1, 1, 1, 0.85f});
        canvas.FillCircle(f + Vec2{0.18f, h + 0.05f}, 0.05f, {1, 1, 1, 0.85f});
    }
    for (int i = 0; i < 6; ++i) {
        // Six notes share one climb of about 4.5 seconds, each a sixth of it apart, so they rise
        // as a steady stream. Each goes from y = -0.2 to 2.2 and then starts again below.
        const float u = std::fmod(t * 0.22f + static_cast<float>(i) / 6, 1.0f);
        const Vec2 at{-1.5f + 0.6f * static_cast<float>(i) + 0.3f * std::sin(t + i), -0.2f + 2.4f * u};
        const Color ink = Faded(c.light, Pulse(u));
        canvas.FillEllipse(at, {0.12f, 0.09f}, ink, -20);
        const Vec2 stem[2] = {at + Vec2{0.1f, 0}, at + Vec2{0.1f, 0.38f}};
        canvas.StrokePolyline(stem, 0.04f, ink);
    }
    for (int i = 0; i < 3; ++i) {
        const float sway = 0.05f * std::sin(t * 1.4f + i);
        DrawCreature(canvas, {-0.7f + 0.7f * static_cast<float>(i), -1.35f + sway}, Seed(i + 1, 0.2f, false));
    }
}

// 2: a whale of stars swims through the night.
void StarWhale(Canvas& canvas, float t, float length, const WorldColours& c) {
    Twinkles(canvas, t, 14, c.light, 23);
    // The whale swims leftwards, from 1.8 to -1.6, so its eye and smile lie on the negative side
    // and its tail on the positive.
    const float x = 1.8f - 3.4f * Smooth(t / length);
    const float y = 0.1f * std::sin(t * 1.2f);
    canvas.PushTransform(Matrix2D::Translate({x, y}));
    const Color body = Mix(c.far, c.light, 0.35f);
    DrawGlow(canvas, {0, 0}, 2.0f, Faded(c.light, 0.22f));
    const float flick = 0.18f * std::sin(t * 2.4f);
    // The first point has no `flick` and stays fixed to the body, so the tail wags from its root.
    const Vec2 tail[4] = {{0.95f, 0.1f}, {1.55f, 0.25f + flick}, {1.9f, 0.62f + flick}, {1.75f, -0.05f + flick}};
    canvas.FillPolygon(tail, body);
    canvas.FillEllipse({0.35f, 0.08f}, {0.8f, 0.42f}, body, 8);
    canvas.FillEllipse({-0.35f, 0}, {0.95f, 0.62f}, body);
    canvas.FillEllipse({-0.3f, -0.28f}, {0.8f, 0.3f}, Lighter(body, 0.45f));
    canvas.FillEllipse({-0.05f, -0.5f}, {0.32f, 0.12f}, body, -35);  // the flipper
    for (int i = 0; i < 7; ++i) {
        DrawSparkle(canvas, {-0.9f + 1.6f * Scatter(i, 25), -0.05f + 0.45f * Scatter(i, 26)}, 0.06f,
                    Faded(c.light, 0.5f + 0.5f * Pulse(std::fmod(t * 0.7f + Scatter(i, 27), 1.0f))));
    }
    canvas.FillCircle({-0.9f, 0.12f}, 0.07f, Darker(c.far, 0.5f));
    const Vec2 smile[3] = {{-1.15f, -0.12f}, {-0.95f, -0.2f}, {-0.75f, -0.14f}};
    canvas.StrokePolyline(smile, 0.035f, Darker(c.far, 0.5f));
    for (int i = 0; i < 5; ++i) {
        // The spout: five sparkles a fifth of a cycle apart leave the back at y = 0.6, spreading
        // sideways as they rise to 1.8. Size and opacity both reach zero there, which hides the
        // jump back to the start.
        const float u = std::fmod(t * 0.6f + static_cast<float>(i) * 0.2f, 1.0f);
        DrawSparkle(canvas, {-0.5f + 0.25f * std::sin(i * 2.0f) * u, 0.6f + 1.2f * u}, 0.1f * (1 - u),
                    Faded(c.light, 1 - u));
    }
    canvas.PopTransform();
}

// 3: a seed sleds down a snowy hill under falling flakes.
void SnowSled(Canvas& canvas, float t, float length, const WorldColours& c) {
    FillGround(
        canvas, [](float x) { return -0.3f - 0.3f * x - 0.06f * x * x; }, c.near);
    // Each run lasts half the dream, so the sled goes down twice.
    const float u = std::fmod(t / (length * 0.5f), 1.0f);
    const float x = -2.2f + 4.0f * Smooth(u);
    // The slope is the derivative of the hill's height, and the line below repeats that height
    // with 0.22 added to lift the seed and sled off the snow. If the hill in FillGround changes,
    // both must change with it. At x = 1 the slope is -0.42, which tilts the sled about 23 degrees
    // downhill.
    const float slope = -0.3f - 0.12f * x;
    const Vec2 at{x, -0.3f - 0.3f * x - 0.06f * x * x + 0.22f};
    canvas.PushTransform(Matrix2D::Translate(at) * Matrix2D::Rotate(std::atan(slope)));
    canvas.FillRoundedRect({0, -0.12f}, {0.7f, 0.12f}, 0.05f, c.accent);
    DrawCreature(canvas, {0, 0.14f}, Seed(3, 0.22f, true));
    canvas.PopTransform();
    for (int i = 0; i < 16; ++i) {
        const float fall = std::fmod(t * (0.25f + 0.15f * Scatter(i, 5)) + Scatter(i, 6), 1.0f);
        const Vec2 flake{-2.6f + 5.2f * Scatter(i, 7) + 0.2f * std::sin(t + i), 2.6f - 4.4f * fall};
        DrawSparkle(canvas, flake, 0.07f + 0.04f * Scatter(i, 8), Faded(c.light, 0.9f));
    }
}

// 4: lanterns rise to greet the moon.
void RisingLanterns(Canvas& canvas, float t, float, const WorldColours& c) {
    DrawGlow(canvas, {-1.3f, 1.6f}, 1.3f, Faded(c.light, 0.3f));
    canvas.FillCircle({-1.3f, 1.6f}, 0.5f, c.light);
    FillGround(
        canvas, [](float) { return -1.75f; }, c.near);
    for (int i = 0; i < 3; ++i) {
        const float x = -1.5f + 1.5f * static_cast<float>(i);
        // The middle house is 0.85 high and its neighbours 0.7. Walls, roof and window are all
        // placed from the ground line at -1.75, so they move together when `h` changes.
        const float h = 0.7f + 0.15f * static_cast<float>(i % 2);
        const Vec2 roof[3] = {{x - 0.5f, -1.75f + h}, {x + 0.5f, -1.75f + h}, {x, -1.35f + h}};
        canvas.FillRoundedRect({x, -1.75f + h * 0.5f}, {0.8f, h}, 0.05f, c.far);
        canvas.FillPolygon(roof, Darker(c.far, 0.25f));
        canvas.FillRoundedRect({x, -1.75f + h * 0.45f}, {0.2f, 0.24f}, 0.04f, Faded(c.accent, 0.9f));
    }
    for (int i = 0; i < 7; ++i) {
        const float u = std::fmod(t * 0.16f + Scatter(i, 31), 1.0f);
        const Vec2 at{-2.0f + 4.0f * Scatter(i, 32) + 0.2f * std::sin(t * 0.9f + i), -1.0f + 3.6f * u};
        // The added 0.2 keeps a lantern faintly visible even where its pulse is zero.
        const float a = Pulse(u) * 0.8f + 0.2f;
        DrawGlow(canvas, at, 0.55f, Faded(c.accent, 0.45f * a));
        canvas.FillRoundedRect(at, {0.26f, 0.34f}, 0.1f, Faded(Lighter(c.accent, 0.25f), a));
        canvas.FillRoundedRect(at + Vec2{0, -0.2f}, {0.16f, 0.05f}, 0.02f, Faded(Darker(c.accent, 0.4f), a));
    }
}

// 5: a falling star plants a seed in the sand, and it flowers.
void StarSeedSprouts(Canvas& canvas, float t, float length, const WorldColours& c) {
    Twinkles(canvas, t, 10, c.light, 41);
    FillGround(
        canvas, [](float x) { return -1.0f + 0.35f * std::cos((x + 0.8f) * 0.9f); }, c.far);
    FillGround(
        canvas, [](float x) { return -1.3f + 0.3f * std::cos((x - 1.2f) * 1.1f); }, c.near);
    // In a dream of 8 seconds the star falls for the first 2, the flower grows from 2 to 4.4, and
    // then it stands open and turning. Growth starts at the moment the fall ends.
    const float fall = Smooth(t / (length * 0.25f));
    // The landing point is also the foot of the stem. It lies just under the near dune, whose
    // surface is at about -1.11 there, so the plant comes out of the sand.
    const Vec2 from{-2.2f, 2.2f}, to{0.4f, -1.15f};
    const Vec2 star = from + (to - from) * fall;
    // Smooth gives exactly 1 once its time is up, so the star and its trail vanish on landing.
    if (fall < 1) {
        const Vec2 trail[2] = {star, star + (from - to) * 0.18f};
        canvas.StrokePolyline(trail, 0.08f, Faded(c.light, 0.7f));
        DrawSparkle(canvas, star, 0.22f, c.light);
    }
    const float grow = Smooth((t - length * 0.25f) / (length * 0.3f));
    if (grow > 0) {
        const Vec2 stem[2] = {to, to + Vec2{0, 1.1f * grow}};
        canvas.StrokePolyline(stem, 0.07f, c.accent);
        canvas.FillEllipse(to + Vec2{0.18f, 0.45f * grow}, {0.2f * grow, 0.08f * grow}, c.accent, 30);
        DrawGlow(canvas, to + Vec2{0, 1.1f * grow}, 0.8f * grow, Faded(c.light, 0.4f));
        DrawFlower(canvas, to + Vec2{0, 1.1f * grow}, 0.45f * grow, 6, ArtStyle::Get().seed[2],
                   ArtStyle::Get().petalCentre, t * 20);
    }
}

// 6: a seed hops from cloud to cloud.
void CloudHops(Canvas& canvas, float t, float, const WorldColours& c) {
    Twinkles(canvas, t, 6, c.light, 51);
    const std::array<Vec2, 4> clouds{{{-2.0f, -1.2f}, {-0.6f, -0.5f}, {0.8f, -1.0f}, {2.0f, -0.2f}}};
    for (std::size_t i = 0; i < clouds.size(); ++i)
        Cloud(canvas, clouds[i] + Vec2{0, 0.05f * std::sin(t + i)}, 1.2f, Faded({1, 1, 1, 1}, 0.92f));
    const float hop = t / 0.9f;
    // Three hops join the four clouds, so `from + 1` is at most 3 and stays inside the array;
    // after the third hop the seed starts again on the first cloud. The index needs `t` to be zero
    // or more.
    const int from = static_cast<int>(hop) % 3;
    const float u = hop - std::floor(hop);
    const Vec2 a = clouds[static_cast<std::size_t>(from)], b = clouds[static_cast<std::size_t>(from + 1)];
    // A straight line between the clouds plus an arch. At t = 2.25 the seed is halfway through the
    // third hop, at (1.4, 0.75): the midpoint (1.4, -0.6) raised by 0.45 to stand on the cloud and
    // 0.9 for the jump.
    const Vec2 at = a + (b - a) * u + Vec2{0, 0.45f + 0.9f * std::sin(u * kPi)};
    CreatureLook look = Seed(from, 0.25f, true);
    // Flattened to 1.1 by 0.9 on take-off and landing, and round at the top of the hop.
    look.squash = {1 + 0.1f * (1 - std::sin(u * kPi)), 1 - 0.1f * (1 - std::sin(u * kPi))};
    DrawCreature(canvas, at, look);
}

// 7: the sky's ribbons carry the sleeping girl home.
void RibbonsHome(Canvas& canvas, float t, float length, const WorldColours& c) {
    Twinkles(canvas, t, 12, c.light, 61);
    for (int band = 0; band < 3; ++band) {
        std::vector<Vec2> line;
        for (int i = 0; i <= 30; ++i) {
            const float x = -3.0f + 6.0f * static_cast<float>(i) / 30;
            // The ribbons differ in height and phase by `band`, and later ones are thinner.
            line.push_back({x, -0.6f + 0.5f * band + 0.35f * std::sin(x * 1.3f + t * 0.8f + band)});
        }
        canvas.StrokePolyline(line, 0.35f - 0.08f * band, Faded(band == 1 ? c.light : c.accent, 0.45f));
    }
    const float x = -1.6f + 2.6f * Smooth(t / length);
    const std::array<Color, 5> flowers{ArtStyle::Get().seed[0], ArtStyle::Get().seed[3], ArtStyle::Get().dress,
                                       ArtStyle::Get().seed[1], ArtStyle::Get().seed[2]};
    // The sine has the same phase as the middle ribbon (band 1) at the girl's x, so she rises and
    // sinks with it. Change the two together, or she drifts off the ribbon.
    canvas.PushTransform(Matrix2D::Translate({x, -0.2f + 0.3f * std::sin(x * 1.3f + t * 0.8f + 1)}) *
                         Matrix2D::Scale({0.55f, 0.55f}));
    DrawGirlAsleep(canvas, t, 0.55f, flowers, 1.0f);
    canvas.PopTransform();
}

using Vignette = void (*)(Canvas&, float, float, const WorldColours&);
// The position in this table is the dream number. A new picture needs kDreamVignettes raised with
// it: too many entries do not compile, while too few leave null pointers at the end.
constexpr std::array<Vignette, kDreamVignettes> kVignettes{BoatOnTheLake,  MushroomLullaby, StarWhale, SnowSled,
                                                           RisingLanterns, StarSeedSprouts, CloudHops, RibbonsHome};

}  // namespace

// Adding the count before the second modulo brings negative numbers into range as well, so -1
// plays picture 7. The same wrapped number picks the colours. A length of zero or less becomes 1,
// because the scenes divide by it.
void DrawDreamVignette(Canvas& canvas, int dream, float t, float length) {
    const int n = ((dream % kDreamVignettes) + kDreamVignettes) % kDreamVignettes;
    kVignettes[static_cast<std::size_t>(n)](canvas, t, length > 0 ? length : 1.0f, ColoursOfWorld(n));
}

}  // namespace art
