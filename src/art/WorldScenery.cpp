/*
 * Paints eight procedural landscapes with plain canvas shapes, in three forms: a still scene, a
 * moving layer and a small emblem inside a disc. The public functions wrap the world number, look
 * up its palette and switch on the same number to the matching painters. Landscape painters place
 * things by fractions of the view and size them in a unit taken from its shorter side, working
 * from back to front so that nearer ground hides the feet of what stands behind. Nothing is
 * remembered between calls: a picture follows from its arguments, and the moving layer counts on
 * Scatter giving the same value for the same index and salt in each frame.
 */
#include "art/WorldScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

// Splits 0xRRGGBB into fractions of 255; bits above the lowest 24 are masked off, so alpha comes
// from `a` alone. 0xffd77a gives 255, 215 and 122, that is about 1.0, 0.84 and 0.48.
constexpr Color Hex(std::uint32_t rgb, float a = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, a};
}

// The row number is the world number, so the order must agree with the cases of the three switches
// below. Values in a row are positional and follow the fields of WorldColours: sky top, sky
// bottom, far, near, accent, light.
constexpr std::array<WorldColours, kWorldCount> kWorlds{{
    {Hex(0x1b1d4c), Hex(0x6a68b4), Hex(0x3d5f92), Hex(0x2c6f69), Hex(0xffd77a), Hex(0xf6f2ff)},  // meadow
    {Hex(0x170d2e), Hex(0x5a3470), Hex(0x2c2145), Hex(0x3b2650), Hex(0xff6f96), Hex(0xaaf5e2)},  // mushrooms
    {Hex(0x11305a), Hex(0xf0a58e), Hex(0x2a6f9c), Hex(0xd2aa84), Hex(0xff8a6a), Hex(0xfff0cf)},  // tide pools
    {Hex(0x2b3c70), Hex(0xb2c9ec), Hex(0xd3e1f4), Hex(0xf4f8ff), Hex(0x2f5d62), Hex(0xffffff)},  // snow
    {Hex(0x2a1742), Hex(0xd26e7e), Hex(0x452748), Hex(0x26152f), Hex(0xffab45), Hex(0xffe49c)},  // lanterns
    {Hex(0x0b0c32), Hex(0x7d4c8c), Hex(0xb8744c), Hex(0xe3a65c), Hex(0x4f8d5c), Hex(0xfff5d6)},  // dunes
    {Hex(0x86aef0), Hex(0xffd8e6), Hex(0xffffff), Hex(0xfff3fa), Hex(0xff8fbd), Hex(0xfffbe0)},  // clouds
    {Hex(0x06121f), Hex(0x1f3d52), Hex(0x3b3563), Hex(0x1c1a39), Hex(0x6cffc2), Hex(0xc98dff)},  // aurora
}};

// The remainder in C++ keeps the sign of the dividend, hence the second step. -3 % 8 is -3, plus 8
// is 5, and 5 % 8 stays 5; 11 becomes 3, then 11, then 3 again.
int Wrapped(int world) { return ((world % kWorldCount) + kWorldCount) % kWorldCount; }

// The view in fractions: (0, 0) its bottom left, (1, 1) its top right; things keep their
// shape by being sized in `unit`, a tenth of the view's shorter side.
struct Frame {
    ViewRect view;
    // The fractions are not clamped: painters pass values such as -0.05 or 1.05 on purpose to run
    // shapes past the edges.
    Vec2 At(float u, float v) const {
        const Vec2 size = view.size();
        return {view.min.x + size.x * u, view.min.y + size.y * v};
    }
    // One length serves both axes, so circles stay round in a view of any proportions. A view of
    // 10 by 16 has a unit of 1.
    float unit() const { return std::min(view.size().x, view.size().y) * 0.1f; }
};

// Everything a painter needs: where, in whose colours, how grey.
struct Painter {
    // Held by reference, so a Painter must not outlive the canvas it was made with; the palette
    // below is a copy.
    Canvas& canvas;
    Frame frame;
    WorldColours c;
    float grey;
    // Colours are mixed and faded first and inked last, right before drawing. A helper that takes
    // a Painter expects raw palette colours, and inking one beforehand would grey it twice.
    Color Ink(Color colour) const { return Greyed(colour, grey); }
};

// Two gradients meet at 45% of the height, where both use the same middle colour, so no seam
// shows. They reach half a world unit past the view on each side, which keeps the edges covered.
void FillSky(const Painter& p) {
    const Vec2 pad{0.5f, 0.5f};
    const ViewRect& v = p.frame.view;
    const float split = v.min.y + v.size().y * 0.45f;
    const Color middle = Mix(p.c.skyTop, p.c.skyBottom, 0.55f);
    FillVerticalGradient(p.canvas, {v.min.x - pad.x, split}, v.max + pad, p.Ink(p.c.skyTop), p.Ink(middle));
    FillVerticalGradient(p.canvas, v.min - pad, {v.max.x + pad.x, split}, p.Ink(middle), p.Ink(p.c.skyBottom));
}

// A ground across the whole width, its top edge at height `v` waving by `amp` (fractions of
// the view's height) `waves` times, down to below the view; a faint light rim along its top.
std::vector<Vec2> Ridge(const Painter& p, float v, float amp, float waves, float phase, Color colour,
                        float rim = 0.18f) {
    // With 48 steps u runs from -0.05 through 0.5 at the middle step to 1.05, so the ends of the
    // ground lie outside the view.
    constexpr int kSteps = 48;
    std::vector<Vec2> top;
    top.reserve(kSteps + 3);
    for (int i = 0; i <= kSteps; ++i) {
        const float u = static_cast<float>(i) / kSteps * 1.1f - 0.05f;
        // The weights add up to 1, so the edge stays within `amp` of `v`. The second sine runs at
        // 5.1 per wave against about 6.28 for the first, so the two drift apart and the humps
        // differ.
        const float wave =
            std::sin(u * waves * 2 * kPi + phase) * 0.7f + std::sin(u * waves * 5.1f + phase * 1.7f) * 0.3f;
        top.push_back(p.frame.At(u, v + amp * wave));
    }
    // Closed in a copy, because `top` must stay an open line for the rim and for the caller. The
    // right corner is added before the left one, so that the outline runs round without crossing
    // itself.
    std::vector<Vec2> shape = top;
    shape.push_back(p.frame.At(1.05f, -0.1f));
    shape.push_back(p.frame.At(-0.05f, -0.1f));
    p.canvas.FillPolygon(shape, p.Ink(colour));
    // The rim goes on after the fill, which would otherwise cover its lower half. Callers pass 0
    // to leave it out.
    if (rim > 0) p.canvas.StrokePolyline(top, p.frame.unit() * 0.04f, p.Ink(Faded(Lighter(colour, 0.5f), rim)));
    // The points run from left to right with growing x, which OnLine's search depends on.
    return top;
}

// The crescent is a full disc with a bite of sky colour laid over it. The bite sits about 0.59r to
// the upper right with radius 0.86r, so it passes the moon's rim there and leaves a sickle about
// 0.73r thick at the lower left. `sky` has to come close to the gradient behind it, or the bite
// shows as a disc.
void Moon(const Painter& p, Vec2 at, float r, Color sky) {
    DrawGlow(p.canvas, at, r * 4.5f, p.Ink(Faded(p.c.light, 0.25f)));
    p.canvas.FillCircle(at, r, p.Ink(p.c.light));
    p.canvas.FillCircle(at + Vec2{r * 0.5f, r * 0.32f}, r * 0.86f, p.Ink(sky));
}

// Uses four salts in a row, from `salt` to `salt + 3`, for x, height, size and brightness, so
// another scatter starting inside that range would repeat its pattern. Stars keep above `fromV`:
// with 0.5 and a draw of 0.4 the height is 0.7.
void StillStars(const Painter& p, int count, float fromV, int salt) {
    for (int i = 0; i < count; ++i) {
        const Vec2 at = p.frame.At(Scatter(i, salt), fromV + (1 - fromV) * Scatter(i, salt + 1));
        p.canvas.FillCircle(at, p.frame.unit() * (0.012f + 0.022f * Scatter(i, salt + 2)),
                            p.Ink(Faded(p.c.light, 0.4f + 0.5f * Scatter(i, salt + 3))));
    }
}

// The point of `line` (left to right, in order) nearest above `x`.
Vec2 OnLine(const std::vector<Vec2>& line, float x) {
    // A binary search for the first vertex whose x is not less than `x`; it does not interpolate,
    // so the point may lie up to one step to the right, about 2.3% of the view's width on a Ridge.
    // Past the right end it gives the last vertex, so the line must not be empty.
    const auto it = std::lower_bound(line.begin(), line.end(), x, [](Vec2 a, float b) { return a.x < b; });
    return it == line.end() ? line.back() : *it;
}

// Drawn in its own space with the foot at the origin and y upwards, then scaled by `size`, turned
// by `lean` degrees about the foot and moved into place. It never touches the Painter's frame,
// which lets the emblem use it without a view.
void Mushroom(const Painter& p, Vec2 foot, float size, float lean) {
    const Color stem = Mix(p.c.light, {1, 1, 1, 1}, 0.5f);
    p.canvas.PushTransform(Matrix2D::Translate(foot) * Matrix2D::Rotate(lean) * Matrix2D::Scale({size, size}));
    DrawGlow(p.canvas, {0, 1.1f}, 1.6f, p.Ink(Faded(p.c.accent, 0.35f)));
    p.canvas.FillRoundedRect({0, 0.45f}, {0.32f, 0.95f}, 0.14f, p.Ink(Faded(stem, 0.95f)));
    std::array<Vec2, 18> cap;
    // Half an ellipse from (0.75, 0.85) over the top at (0, 1.4) to (-0.75, 0.85). Dividing by the
    // count less one puts the last point exactly on the left end, so the closing edge is level.
    for (std::size_t i = 0; i < cap.size(); ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(cap.size() - 1);
        cap[i] = {std::cos(a) * 0.75f, 0.85f + std::sin(a) * 0.55f};
    }
    p.canvas.FillPolygon(cap, p.Ink(p.c.accent));
    // A flat dark ellipse over the cap's straight lower edge gives it a rounded underside and
    // covers the top of the stem, which ends at 0.925.
    p.canvas.FillEllipse({0, 0.86f}, {0.75f, 0.08f}, p.Ink(Darker(p.c.accent, 0.3f)));
    for (const Vec2 dot : {Vec2{-0.35f, 1.05f}, Vec2{0.1f, 1.25f}, Vec2{0.42f, 1.0f}, Vec2{-0.05f, 0.98f}})
        p.canvas.FillCircle(dot, 0.08f, p.Ink(Faded({1, 1, 1, 1}, 0.85f)));
    p.canvas.PopTransform();
}

// Like Mushroom it works from foot and size alone, so it can be drawn without a frame.
void Pine(const Painter& p, Vec2 foot, float size) {
    p.canvas.PushTransform(Matrix2D::Translate(foot) * Matrix2D::Scale({size, size}));
    p.canvas.FillRoundedRect({0, 0.12f}, {0.14f, 0.3f}, 0.04f, p.Ink(Darker(p.c.accent, 0.4f)));
    // Tiers go from the bottom up, each overlapping the one below: half widths 0.5, 0.38 and 0.26,
    // bases at 0.2, 0.52 and 0.84, tips at 0.75, 1.07 and 1.39.
    for (int tier = 0; tier < 3; ++tier) {
        const float t = static_cast<float>(tier);
        const float w = 0.5f - 0.12f * t, y = 0.2f + 0.32f * t;
        const Vec2 tri[3] = {{-w, y}, {w, y}, {0, y + 0.55f}};
        p.canvas.FillPolygon(tri, p.Ink(Mix(p.c.accent, p.c.far, 0.12f * t)));
        // At 0.36 above its base a tier 0.55 high has narrowed to about 0.35 of its width, so the
        // snow's corners lie on the slopes.
        const Vec2 snow[3] = {{-w * 0.35f, y + 0.36f}, {w * 0.35f, y + 0.36f}, {0, y + 0.55f}};
        p.canvas.FillPolygon(snow, p.Ink(p.c.light));
    }
    p.canvas.PopTransform();
}

// `salt` is the house's own number: it settles the wall height and which windows are lit, so a
// house looks the same each time it is painted.
void House(const Painter& p, Vec2 foot, float size, int salt) {
    p.canvas.PushTransform(Matrix2D::Translate(foot) * Matrix2D::Scale({size, size}));
    const float h = 0.7f + 0.4f * Scatter(salt, 41);
    p.canvas.FillRoundedRect({0, h * 0.5f}, {1.0f, h}, 0.05f, p.Ink(p.c.near));
    // The eaves start 0.02 below the top of the wall, so no gap opens between the two.
    const Vec2 roof[3] = {{-0.65f, h - 0.02f}, {0.65f, h - 0.02f}, {0.05f, h + 0.55f}};
    p.canvas.FillPolygon(roof, p.Ink(Darker(p.c.near, 0.25f)));
    for (int w = 0; w < 2; ++w) {
        const Vec2 at{-0.22f + 0.44f * static_cast<float>(w), h * 0.55f};
        // Three numbers are set aside per house, so windows of different houses do not share a
        // draw: house 0 uses 0 and 1, house 1 uses 3 and 4. The `continue` leaves the loop's pass
        // only, so the transform is still popped.
        if (Scatter(salt * 3 + w, 42) < 0.25f) continue;  // some windows dark
        DrawGlow(p.canvas, at, 0.35f, p.Ink(Faded(p.c.light, 0.3f)));
        p.canvas.FillRoundedRect(at, {0.2f, 0.24f}, 0.04f, p.Ink(p.c.light));
    }
    p.canvas.PopTransform();
}

// `colour` is used as it comes, so the caller must have inked it already.
void Starfish(Canvas& canvas, Vec2 at, float r, float turn, Color colour) {
    std::array<Vec2, 10> points;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Ten points 36 degrees apart alternate between arm tips at `r` and notches at 0.45r. With
        // no turn the first tip is at 90 degrees, straight up, and the next at 162.
        const float a = (turn + 90.0f + 36.0f * static_cast<float>(i)) * platform::kDegToRad;
        const float reach = i % 2 == 0 ? r : r * 0.45f;
        points[i] = at + Vec2{std::cos(a) * reach, std::sin(a) * reach};
    }
    canvas.FillPolygon(points, colour);
}

// Takes a finished colour, as Starfish does. `w` is a scale and not the width: centres spread
// 0.76w to each side and a puff reaches 0.4w further, so the cloud is about 2.32w across. With a
// translucent colour the overlaps of the puffs show denser.
void Cloud(Canvas& canvas, Vec2 at, float w, Color colour) {
    for (int puff = 0; puff < 5; ++puff) {
        const float k = static_cast<float>(puff);
        canvas.FillEllipse(at + Vec2{(k - 2) * w * 0.38f, std::sin(k * 2.3f) * w * 0.08f + (puff % 2) * w * 0.1f},
                           {w * 0.4f, w * 0.26f}, colour);
    }
}

// A jagged range of peaks with snow on their tops.
void Peaks(const Painter& p, float baseV, float height, int count, int salt, Color colour) {
    // The order of the points matters to the snow loop: one corner first, then a valley and a peak
    // in turn, which puts the peaks on the even indexes from 2.
    std::vector<Vec2> outline{p.frame.At(-0.05f, -0.1f)};
    for (int i = 0; i <= count; ++i) {
        // A peak shifts right by at most half a step while Scatter stays within 0..1, so it does
        // not pass the next valley, which lies half a step before its own peak's earliest place.
        const float u = (static_cast<float>(i) + 0.5f * Scatter(i, salt)) / static_cast<float>(count);
        const float top = baseV + height * (0.55f + 0.45f * Scatter(i, salt + 1));
        outline.push_back(p.frame.At(u - 0.5f / static_cast<float>(count), baseV));
        outline.push_back(p.frame.At(u, top));
    }
    outline.push_back(p.frame.At(1.05f, baseV));
    outline.push_back(p.frame.At(1.05f, -0.1f));
    p.canvas.FillPolygon(outline, p.Ink(colour));
    // Stops before the two closing points. With a count of 6 there are 17 points, and the peaks
    // are 2, 4 and so on to 14; the last one still has a right neighbour at 15.
    for (std::size_t i = 2; i + 1 < outline.size() - 1; i += 2) {
        const Vec2 peak = outline[i], left = outline[i - 1], right = outline[i + 1];
        const float k = 0.22f;
        // The cap's lower corners lie 22% of the way down to the neighbouring valleys, so it
        // follows both slopes however steep they are.
        const Vec2 cap[3] = {peak + (left - peak) * k, peak, peak + (right - peak) * k};
        p.canvas.FillPolygon(cap, p.Ink(Faded(p.c.light, 0.85f)));
    }
}

void PaintMeadow(const Painter& p) {
    Moon(p, p.frame.At(0.2f, 0.8f), p.frame.unit() * 0.7f, Mix(p.c.skyTop, p.c.skyBottom, 0.3f));
    StillStars(p, 30, 0.5f, 101);
    Ridge(p, 0.4f, 0.05f, 1.3f, 0.5f, p.c.far);
    const auto near = Ridge(p, 0.24f, 0.04f, 0.9f, 2.0f, p.c.near);
    for (int i = 0; i < 40; ++i) {
        // The foot is sunk a little below the line, because OnLine returns a nearby vertex and the
        // ground may slope away under it. The other painters lower what they plant for the same
        // reason.
        const Vec2 foot = OnLine(near, p.frame.At(Scatter(i, 111), 0).x) - Vec2{0, p.frame.unit() * 0.05f};
        const float h = p.frame.unit() * (0.18f + 0.2f * Scatter(i, 112)), lean = (Scatter(i, 113) - 0.5f) * h * 0.6f;
        const Vec2 blade[3] = {foot + Vec2{-h * 0.1f, 0}, foot + Vec2{h * 0.1f, 0}, foot + Vec2{lean, h}};
        p.canvas.FillPolygon(blade, p.Ink(Lighter(p.c.near, 0.15f)));
    }
    for (int i = 0; i < 18; ++i) {
        // Heights run from 0.04 to 0.2, and the near ridge does not dip below 0.2, so the flowers
        // stay on the ground.
        const Vec2 at = p.frame.At(Scatter(i, 121), 0.04f + 0.16f * Scatter(i, 122));
        // Numbers divisible by 3 take the accent, which makes 6 of the 18 flowers; the rest are
        // pale.
        DrawFlower(p.canvas, at, p.frame.unit() * 0.1f, 5, p.Ink(i % 3 ? Hex(0xfff4ff) : p.c.accent),
                   p.Ink(Hex(0xffe066)), 40.0f * Scatter(i, 123));
    }
}

void PaintMushroomWood(const Painter& p) {
    for (int i = 0; i < 9; ++i) {
        const float u = (static_cast<float>(i) + 0.3f * Scatter(i, 201)) / 8.5f;
        const float w = p.frame.unit() * (0.35f + 0.35f * Scatter(i, 202));
        // The trunks start at 0.1, under the ground painted next, whose edge stays above 0.19, so
        // their rounded lower ends are hidden. They run out past the top of the view.
        const Vec2 bottom = p.frame.At(u, 0.1f), top = p.frame.At(u, 1.1f);
        p.canvas.FillRoundedRect((bottom + top) * 0.5f, {w, top.y - bottom.y}, w * 0.3f,
                                 p.Ink(Mix(p.c.far, p.c.skyTop, 0.25f * Scatter(i, 203))));
    }
    const auto ground = Ridge(p, 0.22f, 0.03f, 1.1f, 1.0f, p.c.near);
    constexpr float kAt[6] = {0.08f, 0.24f, 0.43f, 0.6f, 0.78f, 0.93f};
    for (int i = 0; i < 6; ++i) {
        // Set by hand rather than scattered, so the six keep apart; only size and lean vary, the
        // lean by up to 8 degrees either way.
        const Vec2 foot = OnLine(ground, p.frame.At(kAt[i], 0).x) - Vec2{0, p.frame.unit() * 0.1f};
        Mushroom(p, foot, p.frame.unit() * (0.35f + 0.4f * Scatter(i, 211)), (Scatter(i, 212) - 0.5f) * 16.0f);
    }
}

void PaintTidePools(const Painter& p) {
    // The sun goes in before the sea, which covers its lower part. In a square view 10 high it
    // spans 3.8 to 5.0 and the sea begins at 4.2, so it stands on the horizon.
    const Vec2 sun = p.frame.At(0.7f, 0.44f);
    DrawGlow(p.canvas, sun, p.frame.unit() * 3.5f, p.Ink(Faded(p.c.light, 0.45f)));
    p.canvas.FillCircle(sun, p.frame.unit() * 0.6f, p.Ink(p.c.light));
    const ViewRect& v = p.frame.view;
    const Vec2 seaTop = p.frame.At(0, 0.42f), seaBottom = p.frame.At(0, 0.16f);
    FillVerticalGradient(p.canvas, {v.min.x - 0.5f, seaBottom.y}, {v.max.x + 0.5f, seaTop.y},
                         p.Ink(Lighter(p.c.far, 0.2f)), p.Ink(Darker(p.c.far, 0.25f)));
    Ridge(p, 0.18f, 0.025f, 2.0f, 0.3f, p.c.near, 0.4f);
    for (int i = 0; i < 7; ++i) {
        const Vec2 at = p.frame.At(0.05f + 0.9f * Scatter(i, 301), 0.05f + 0.11f * Scatter(i, 302));
        const float r = p.frame.unit() * (0.4f + 0.5f * Scatter(i, 303));
        // Three layers make a pool: a dark, larger ellipse shifted up that shows as the far bank,
        // the water over it, and a thin glint to the left.
        p.canvas.FillEllipse(at + Vec2{0, r * 0.15f}, {r * 1.2f, r * 0.5f}, p.Ink(Darker(p.c.near, 0.45f)));
        p.canvas.FillEllipse(at, {r, r * 0.32f}, p.Ink(Mix(p.c.far, p.c.light, 0.35f)));
        p.canvas.FillEllipse(at + Vec2{-r * 0.3f, r * 0.08f}, {r * 0.35f, r * 0.06f}, p.Ink(Faded(p.c.light, 0.6f)));
    }
    for (int i = 0; i < 5; ++i) {
        const Vec2 at = p.frame.At(Scatter(i, 311), 0.03f + 0.08f * Scatter(i, 312));
        Starfish(p.canvas, at, p.frame.unit() * 0.22f, 60.0f * Scatter(i, 313), p.Ink(p.c.accent));
    }
}

void PaintSnowyHills(const Painter& p) {
    Moon(p, p.frame.At(0.8f, 0.82f), p.frame.unit() * 0.6f, Mix(p.c.skyTop, p.c.skyBottom, 0.2f));
    StillStars(p, 24, 0.6f, 401);
    const auto far = Ridge(p, 0.42f, 0.06f, 1.1f, 0.2f, p.c.far);
    // Planted before the near ridge is painted, so that nearer snow would cover them wherever the
    // two met.
    for (int i = 0; i < 12; ++i) {
        const Vec2 foot = OnLine(far, p.frame.At(Scatter(i, 411), 0).x) - Vec2{0, p.frame.unit() * 0.2f};
        Pine(p, foot, p.frame.unit() * (0.5f + 0.4f * Scatter(i, 412)));
    }
    const auto near = Ridge(p, 0.22f, 0.05f, 0.8f, 2.6f, p.c.near, 0.6f);
    for (const float u : {0.12f, 0.86f}) {
        Pine(p, OnLine(near, p.frame.At(u, 0).x) - Vec2{0, p.frame.unit() * 0.2f}, p.frame.unit() * 1.1f);
    }
}

void PaintLanternVillage(const Painter& p) {
    StillStars(p, 16, 0.7f, 501);
    Ridge(p, 0.36f, 0.05f, 1.0f, 1.2f, p.c.far);
    // A nearly level line for the houses to stand on; the last argument of 0 drops the rim.
    const auto street = Ridge(p, 0.18f, 0.01f, 0.5f, 0.0f, Darker(p.c.near, 0.2f), 0);
    for (int i = 0; i < 7; ++i) {
        // Each house keeps to its own seventh of the width, between 0.3 and 0.6 of the way across
        // it: house 2 with a draw of 0.5 stands at 2.45 / 7 = 0.35.
        const float u = (static_cast<float>(i) + 0.3f + 0.3f * Scatter(i, 502)) / 7.0f;
        House(p, OnLine(street, p.frame.At(u, 0).x) - Vec2{0, p.frame.unit() * 0.1f},
              p.frame.unit() * (0.9f + 0.5f * Scatter(i, 503)), i);
    }
}

void PaintDunes(const Painter& p) {
    // The stars come before the moon here, so its disc and bite hide the ones behind them.
    StillStars(p, 90, 0.35f, 601);
    Moon(p, p.frame.At(0.15f, 0.84f), p.frame.unit() * 0.5f, p.c.skyTop);
    Ridge(p, 0.34f, 0.06f, 0.7f, 0.4f, p.c.far, 0.35f);
    Ridge(p, 0.24f, 0.05f, 0.55f, 2.2f, Mix(p.c.far, p.c.near, 0.5f), 0.35f);
    const auto near = Ridge(p, 0.12f, 0.04f, 0.45f, 4.0f, p.c.near, 0.45f);
    for (const float u : {0.2f, 0.74f}) {
        const float s = p.frame.unit() * 0.9f;
        const Vec2 foot = OnLine(near, p.frame.At(u, 0).x) - Vec2{0, s * 0.1f};
        // Already inked, because it goes straight to the canvas in the five calls below: a trunk,
        // two upright arms, and two short bars that overlap both trunk and arm to join them.
        const Color green = p.Ink(p.c.accent);
        p.canvas.FillRoundedRect(foot + Vec2{0, s * 0.6f}, {s * 0.26f, s * 1.2f}, s * 0.13f, green);
        p.canvas.FillRoundedRect(foot + Vec2{-s * 0.28f, s * 0.72f}, {s * 0.16f, s * 0.5f}, s * 0.08f, green);
        p.canvas.FillRoundedRect(foot + Vec2{s * 0.28f, s * 0.86f}, {s * 0.16f, s * 0.45f}, s * 0.08f, green);
        p.canvas.FillRoundedRect(foot + Vec2{-s * 0.18f, s * 0.5f}, {s * 0.28f, s * 0.12f}, s * 0.06f, green);
        p.canvas.FillRoundedRect(foot + Vec2{s * 0.18f, s * 0.66f}, {s * 0.28f, s * 0.12f}, s * 0.06f, green);
    }
}

void PaintCloudGarden(const Painter& p) {
    const Vec2 sun = p.frame.At(0.78f, 0.8f);
    DrawGlow(p.canvas, sun, p.frame.unit() * 4.0f, p.Ink(Faded(p.c.light, 0.7f)));
    p.canvas.FillCircle(sun, p.frame.unit() * 0.75f, p.Ink(p.c.light));
    for (int i = 0; i < 5; ++i) {
        const Vec2 at =
            p.frame.At(0.1f + 0.2f * static_cast<float>(i) + 0.05f * Scatter(i, 701), 0.3f + 0.25f * Scatter(i, 702));
        const float w = p.frame.unit() * (1.0f + 0.7f * Scatter(i, 703));
        // The shadow is the same cloud a little lower and has to go first, so that just its lower
        // edge shows.
        Cloud(p.canvas, at + Vec2{0, -w * 0.12f}, w, p.Ink(Faded(Mix(p.c.skyBottom, p.c.accent, 0.3f), 0.5f)));
        Cloud(p.canvas, at, w, p.Ink(Faded(p.c.far, 0.92f)));
        for (int f = 0; f < 3; ++f) {
            const Vec2 bloom = at + Vec2{(static_cast<float>(f) - 1) * w * 0.38f, w * 0.26f};
            p.canvas.StrokePolyline(std::array<Vec2, 2>{bloom - Vec2{0, w * 0.14f}, bloom}, w * 0.03f,
                                    p.Ink(Hex(0x7cc98a)));
            DrawFlower(p.canvas, bloom, w * 0.09f, 5, p.Ink(p.c.accent), p.Ink(Hex(0xffe066)), 30.0f * f);
        }
    }
    const auto bank = Ridge(p, 0.14f, 0.035f, 3.0f, 0.7f, p.c.near, 0);
    // Every fourth of the 49 edge points gets a disc, 13 in all, turning the wave into a billowing
    // bank. In a view no wider than it is tall they lie about 0.92 units apart and are 1 unit
    // wide, so they overlap.
    for (std::size_t i = 0; i < bank.size(); i += 4)
        p.canvas.FillCircle(bank[i], p.frame.unit() * 0.5f, p.Ink(p.c.near));
}

// The peaks reach 0.52 at most, about where the lowest of DrawAurora's curtains can dip to, so the
// light hangs above them although it is drawn separately.
void PaintAuroraPeaks(const Painter& p) {
    StillStars(p, 60, 0.4f, 801);
    Peaks(p, 0.22f, 0.3f, 6, 811, p.c.far);
    Peaks(p, 0.08f, 0.2f, 8, 821, p.c.near);
}

void DrawFireflies(const Painter& p, float time, int count, float low, float high, int salt) {
    for (int i = 0; i < count; ++i) {
        const float u = Scatter(i, salt) + 0.03f * std::sin(time * (0.3f + 0.4f * Scatter(i, salt + 1)) + i);
        const float v = low + (high - low) * Scatter(i, salt + 2) + 0.03f * std::sin(time * 0.5f + i * 1.7f);
        // The blink repeats every 4 seconds, and the scattered offset keeps the swarm from
        // flashing together.
        const float glow = 0.35f + 0.65f * Pulse(std::fmod(time * 0.25f + Scatter(i, salt + 3), 1.0f));
        // Adding 1 first matters at the left edge, since fmod keeps the sign: -0.02 becomes 0.98
        // and the fly comes in at the right.
        const Vec2 at = p.frame.At(std::fmod(u + 1.0f, 1.0f), v);
        DrawGlow(p.canvas, at, p.frame.unit() * 0.35f, p.Ink(Faded(p.c.accent, 0.5f * glow)));
        p.canvas.FillCircle(at, p.frame.unit() * 0.05f, p.Ink(Faded(Lighter(p.c.accent, 0.5f), glow)));
    }
}

// Specks that rise (or, with time running backwards, fall) and wrap round the view.
void DrawDrift(const Painter& p, float time, int count, float speed, float size, Color colour, int salt) {
    for (int i = 0; i < count; ++i) {
        const float drift = Scatter(i, salt) + time * speed * (0.6f + 0.8f * Scatter(i, salt + 1));
        // Taking off the floor wraps negative values as well, which the falling snow needs because
        // it passes time negated: -0.3 becomes 0.7, where fmod would leave -0.3.
        const float v = drift - std::floor(drift);
        const float u = Scatter(i, salt + 2) + 0.02f * std::sin(time * 0.8f + static_cast<float>(i));
        const float r = p.frame.unit() * size * (0.5f + Scatter(i, salt + 3));
        // Heights are stretched to -0.05..1.05, so a speck jumps from one end to the other out of
        // sight.
        p.canvas.FillCircle(p.frame.At(u, v * 1.1f - 0.05f), r, p.Ink(colour));
    }
}

// The glints stay where they are and change only in brightness, over about 3.3 seconds. Their
// heights, 0.2 to 0.4, keep them on the sea that PaintTidePools lays between 0.16 and 0.42.
void DrawShimmer(const Painter& p, float time) {
    for (int i = 0; i < 22; ++i) {
        const float phase = std::fmod(time * 0.3f + Scatter(i, 351), 1.0f);
        const Vec2 at = p.frame.At(Scatter(i, 352), 0.2f + 0.2f * Scatter(i, 353));
        const float w = p.frame.unit() * (0.2f + 0.3f * Scatter(i, 354));
        const Vec2 line[2] = {at - Vec2{w, 0}, at + Vec2{w, 0}};
        p.canvas.StrokePolyline(line, p.frame.unit() * 0.035f, p.Ink(Faded(p.c.light, 0.6f * Pulse(phase))));
    }
}

void DrawLanterns(const Painter& p, float time) {
    for (int string = 0; string < 2; ++string) {
        const float s = static_cast<float>(string);
        const Vec2 from = p.frame.At(-0.05f, 0.78f - 0.12f * s), to = p.frame.At(1.05f, 0.7f - 0.1f * s);
        constexpr int kPoints = 24;
        std::array<Vec2, kPoints + 1> line;
        for (int i = 0; i <= kPoints; ++i) {
            const float t = static_cast<float>(i) / kPoints;
            // The sine is 0 at both ends and 1 in the middle, so the string stays fixed outside
            // the view and hangs 1.2 units lower at its centre.
            const float sag = p.frame.unit() * 1.2f * std::sin(t * kPi);
            line[static_cast<std::size_t>(i)] = from + (to - from) * t - Vec2{0, sag};
        }
        p.canvas.StrokePolyline(line, p.frame.unit() * 0.025f, p.Ink(Faded(Hex(0x1a0f22), 0.9f)));
        // Hooks are the points 2, 5 and so on to 23, eight to a string. The odd step makes them
        // alternate between even and odd, which is what switches the lantern colour below.
        for (int i = 2; i < kPoints; i += 3) {
            const Vec2 hook = line[static_cast<std::size_t>(i)];
            const float sway = 8.0f * std::sin(time * 1.3f + static_cast<float>(i) * 0.7f + s);
            const float r = p.frame.unit() * 0.22f;
            // The origin moves to the hook and the lantern is drawn below it, so it swings about
            // the string by up to 8 degrees. The phase differs by hook and by string.
            p.canvas.PushTransform(Matrix2D::Translate(hook) * Matrix2D::Rotate(sway));
            DrawGlow(p.canvas, {0, -r * 1.4f}, r * 3.5f, p.Ink(Faded(p.c.accent, 0.35f)));
            p.canvas.FillEllipse({0, -r * 1.4f}, {r, r * 1.2f}, p.Ink(i % 2 ? p.c.accent : Hex(0xff6b6b)));
            p.canvas.FillEllipse({0, -r * 1.4f}, {r * 0.45f, r * 0.85f}, p.Ink(Faded(p.c.light, 0.7f)));
            p.canvas.FillRoundedRect({0, -r * 0.2f}, {r * 0.7f, r * 0.25f}, r * 0.08f, p.Ink(Hex(0x3a2030)));
            p.canvas.PopTransform();
        }
    }
}

void DrawShootingStar(const Painter& p, float time) {
    constexpr float kEvery = 6.0f;
    // Runs from 0 to 1 during the flight and up to 5 during the pause. At 13 s the remainder is 1,
    // so t is about 0.83 and the star is near its end.
    const float t = std::fmod(time, kEvery) / 1.2f;  // it flies for 1.2 s every six
    if (t > 1) return;
    // Constant through one cycle, so the starting point holds still during a flight and changes
    // for the next: 13 s gives 2.
    const int which = static_cast<int>(time / kEvery);
    const Vec2 from = p.frame.At(0.3f + 0.5f * Scatter(which, 621), 0.95f);
    const Vec2 step{-p.frame.unit() * 6.0f, -p.frame.unit() * 2.5f};
    // The tail follows a quarter of the path behind and is held at the start until the head has
    // gone that far, so the trail grows out of a point.
    const Vec2 head = from + step * t, tail = from + step * std::max(0.0f, t - 0.25f);
    // One colour for each end of the line: clear at the tail, brightest at the head, with the head
    // fading out as t nears 1.
    const Color trail[2] = {p.Ink(Faded(p.c.light, 0)), p.Ink(Faded(p.c.light, 0.9f * (1 - t)))};
    const Vec2 line[2] = {tail, head};
    p.canvas.StrokePolyline(line, p.frame.unit() * 0.05f, trail);
    DrawSparkle(p.canvas, head, p.frame.unit() * 0.3f, p.Ink(Faded(p.c.light, 1 - t)));
}

void DrawPetals(const Painter& p, float time) {
    for (int i = 0; i < 16; ++i) {
        // Petals drift to the right by 1 to 3% of the width a second, at their own speeds, and
        // start again at the left.
        const float u = std::fmod(Scatter(i, 751) + time * 0.02f * (0.5f + Scatter(i, 752)), 1.0f);
        const float v = std::fmod(Scatter(i, 753) - time * 0.015f + 10.0f, 1.0f);
        const Vec2 at = p.frame.At(u * 1.1f - 0.05f, v * 1.1f - 0.05f);
        p.canvas.FillEllipse(at, {p.frame.unit() * 0.1f, p.frame.unit() * 0.05f},
                             p.Ink(Faded(Lighter(p.c.accent, 0.3f), 0.8f)), time * 60.0f + 90.0f * i);
    }
}

// Curtains of light: soft strips whose lower edge glows and upper edge fades into the sky.
void DrawAurora(const Painter& p, float time) {
    constexpr int kSteps = 40;
    std::vector<Vec2> positions;
    std::vector<Color> colours;
    std::vector<int> triangles;
    for (int band = 0; band < 3; ++band) {
        const float b = static_cast<float>(band);
        const Color glow = Mix(p.c.accent, p.c.light, b * 0.4f);
        // Indexes count through the shared list, so each band needs its own offset. A band has 41
        // columns of two vertices, so the second starts at 82.
        const int first = static_cast<int>(positions.size());
        for (int i = 0; i <= kSteps; ++i) {
            const float u = static_cast<float>(i) / kSteps * 1.1f - 0.05f;
            const float wave = std::sin(u * 5.0f + time * (0.25f + 0.1f * b) + b * 2.0f) * 0.05f +
                               std::sin(u * 11.0f - time * 0.4f + b) * 0.02f;
            const float low = 0.58f + 0.08f * b + wave, high = low + 0.16f + 0.08f * std::sin(u * 7 + time * 0.3f + b);
            const float fade = 0.3f + 0.7f * Pulse(u);
            positions.push_back(p.frame.At(u, low));
            colours.push_back(p.Ink(Faded(glow, 0.45f * fade)));
            positions.push_back(p.frame.At(u, high));
            colours.push_back(p.Ink(Faded(glow, 0)));
            // The first column has no neighbour on its left to join to; without this the triangles
            // would reach back into the band before, or below index 0.
            if (i == 0) continue;
            // `a` and `a + 1` are the lower and upper vertex of the previous column, `a + 2` and
            // `a + 3` those of this one. For the second band's first strip that is 82 to 85,
            // giving triangles 82, 83, 84 and 83, 85, 84.
            const int a = first + 2 * (i - 1);
            triangles.insert(triangles.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
        }
    }
    p.canvas.FillTriangles(positions, colours, triangles);
}

}  // namespace

// Wrapping comes before the cast, as a negative number cast to an unsigned index would land far
// outside the table. The reference points into a constant table and stays valid throughout the
// program.
const WorldColours& ColoursOfWorld(int world) { return kWorlds[static_cast<std::size_t>(Wrapped(world))]; }

// Alpha is the same in both colours being mixed, so greying does not alter how transparent
// something is.
Color Greyed(Color colour, float grey) {
    // Luminance-weighted, a little lifted so grey worlds read as faded rather than dark.
    const float l = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    // Squeezes the range and tints it slightly blue: black becomes 0.12, 0.12, 0.14 and white
    // 0.90, 0.90, 0.92.
    const Color flat{0.12f + 0.78f * l, 0.12f + 0.78f * l, 0.14f + 0.78f * l, colour.a};
    return Mix(colour, flat, grey);
}

void PaintWorldScenery(Canvas& canvas, int world, const ViewRect& view, float grey) {
    // The inner braces wrap the view in a Frame.
    const Painter p{canvas, {view}, ColoursOfWorld(world), grey};
    // Must come first: it is the opaque layer that covers whatever was on the canvas.
    FillSky(p);
    switch (Wrapped(world)) {
        case 0: PaintMeadow(p); break;
        case 1: PaintMushroomWood(p); break;
        case 2: PaintTidePools(p); break;
        case 3: PaintSnowyHills(p); break;
        case 4: PaintLanternVillage(p); break;
        case 5: PaintDunes(p); break;
        case 6: PaintCloudGarden(p); break;
        default: PaintAuroraPeaks(p); break;
    }
}

// Lays no background of its own, so it belongs on top of the same world's scenery, with the same
// view and grey.
void DrawWorldSceneryLife(Canvas& canvas, int world, const ViewRect& view, float time, float grey) {
    const Painter p{canvas, {view}, ColoursOfWorld(world), grey};
    switch (Wrapped(world)) {
        case 0: DrawFireflies(p, time, 16, 0.1f, 0.5f, 151); break;
        case 1:
            DrawDrift(p, time, 30, 0.03f, 0.04f, Faded(p.c.light, 0.7f), 251);
            DrawFireflies(p, time, 6, 0.3f, 0.8f, 261);
            break;
        case 2: DrawShimmer(p, time); break;
        case 3: DrawDrift(p, -time, 60, 0.05f, 0.05f, Faded(p.c.light, 0.85f), 451); break;
        case 4: DrawLanterns(p, time); break;
        case 5: DrawShootingStar(p, time); break;
        case 6: DrawPetals(p, time); break;
        default: DrawAurora(p, time); break;
    }
}

namespace {

// The part of the disc of radius `r` below height `cut`, its top edge waving by `wave`.
void FillDiscBelow(Canvas& canvas, float r, float cut, float wave, Color colour) {
    // Half the length of the cut, 0.8 for a radius of 1 cut at -0.6. The max gives 0 instead of
    // the root of a negative number when the cut lies outside the disc.
    const float half = std::sqrt(std::max(0.0f, r * r - cut * cut));
    // From the left end of the cut, anticlockwise down round the bottom to its right end.
    const float from = std::atan2(cut, -half);
    float to = std::atan2(cut, half);
    // Makes the sweep go round the bottom. A cut at 0.6 has ends at about 143 and 37 degrees, so
    // the second becomes 397 and the arc passes 270; a cut at -0.6 runs from -143 to -37 and needs
    // no change.
    if (to < from) to += 2 * kPi;
    std::vector<Vec2> shape;
    constexpr int kArc = 20, kTop = 12;
    for (int i = 0; i <= kArc; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / kArc;
        shape.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    // Goes back from right to left to close the shape, leaving out both ends because the arc
    // already holds them.
    for (int i = kTop - 1; i > 0; --i) {
        const float t = static_cast<float>(i) / kTop;
        // The first sine is 0 at both ends, so the wave meets the arc without a step.
        shape.push_back({-half + 2 * half * t, cut + wave * std::sin(t * kPi) * std::sin(t * 9.0f)});
    }
    canvas.FillPolygon(shape, colour);
}

}  // namespace

// Works about the origin in multiples of `r`, so the caller places it through the canvas
// transform.
void PaintWorldEmblem(Canvas& canvas, int world, float r, float grey) {
    const WorldColours& c = ColoursOfWorld(world);
    auto ink = [grey](Color colour) { return Greyed(colour, grey); };
    canvas.FillCircle({0, 0}, r, ink(Mix(c.skyTop, c.skyBottom, 0.45f)));
    DrawGlow(canvas, {0, -r * 0.15f}, r * 0.85f, ink(Faded(c.skyBottom, 0.7f)));
    switch (Wrapped(world)) {
        case 0:
            canvas.FillCircle({r * 0.3f, r * 0.4f}, r * 0.22f, ink(c.light));
            // The same mix as the disc itself, so the bite out of the moon blends into the sky.
            canvas.FillCircle({r * 0.42f, r * 0.48f}, r * 0.19f, ink(Mix(c.skyTop, c.skyBottom, 0.45f)));
            FillDiscBelow(canvas, r, -r * 0.25f, r * 0.08f, ink(c.near));
            for (int i = 0; i < 3; ++i)
                DrawFlower(canvas, {(static_cast<float>(i) - 1) * r * 0.4f, -r * 0.5f + (i % 2) * r * 0.12f}, r * 0.12f,
                           5, ink(i == 1 ? c.accent : Hex(0xfff4ff)), ink(Hex(0xffe066)));
            break;
        case 1: {
            FillDiscBelow(canvas, r, -r * 0.5f, r * 0.05f, ink(c.near));
            // The frame can stay empty because Mushroom uses just the canvas, colours and grey. A
            // helper that calls `At` or `unit` would have no view to measure here.
            const Painter p{canvas, {}, c, grey};
            Mushroom(p, {0, -r * 0.55f}, r * 0.5f, -6);
            break;
        }
        case 2:
            // A cut at 0 fills the lower half with sea; the sand then covers the bottom of it.
            FillDiscBelow(canvas, r, 0, r * 0.04f, ink(c.far));
            FillDiscBelow(canvas, r, -r * 0.45f, r * 0.1f, ink(c.near));
            Starfish(canvas, {r * 0.05f, -r * 0.55f}, r * 0.3f, 12, ink(c.accent));
            canvas.FillCircle({-r * 0.35f, r * 0.35f}, r * 0.18f, ink(c.light));
            break;
        case 3: {
            FillDiscBelow(canvas, r, -r * 0.3f, r * 0.12f, ink(c.near));
            const Painter p{canvas, {}, c, grey};
            Pine(p, {0, -r * 0.45f}, r * 0.85f);
            break;
        }
        case 4: {
            const Vec2 line[3] = {{-r * 0.7f, r * 0.6f}, {0, r * 0.35f}, {r * 0.7f, r * 0.6f}};
            canvas.StrokePolyline(line, r * 0.04f, ink(Hex(0x1a0f22)));
            DrawGlow(canvas, {0, -r * 0.05f}, r * 0.8f, ink(Faded(c.accent, 0.5f)));
            canvas.FillEllipse({0, -r * 0.05f}, {r * 0.32f, r * 0.4f}, ink(c.accent));
            canvas.FillEllipse({0, -r * 0.05f}, {r * 0.14f, r * 0.28f}, ink(Faded(c.light, 0.8f)));
            canvas.FillRoundedRect({0, r * 0.33f}, {r * 0.24f, r * 0.08f}, r * 0.03f, ink(Hex(0x3a2030)));
            FillDiscBelow(canvas, r, -r * 0.6f, r * 0.03f, ink(c.near));
            break;
        }
        case 5:
            DrawSparkle(canvas, {-r * 0.15f, r * 0.35f}, r * 0.35f, ink(c.light));
            FillDiscBelow(canvas, r, -r * 0.15f, r * 0.12f, ink(c.far));
            FillDiscBelow(canvas, r, -r * 0.45f, r * 0.1f, ink(c.near));
            break;
        case 6:
            Cloud(canvas, {0, -r * 0.2f}, r * 0.75f, ink(c.far));
            DrawFlower(canvas, {0, r * 0.15f}, r * 0.22f, 5, ink(c.accent), ink(Hex(0xffe066)));
            break;
        default: {
            for (int band = 0; band < 2; ++band) {
                const float y = r * (0.15f + 0.2f * static_cast<float>(band));
                canvas.FillEllipse({0, y}, {r * 0.8f, r * 0.1f}, ink(Faded(band ? c.light : c.accent, 0.6f)), -10);
            }
            const Vec2 peak[3] = {{-r * 0.8f, -r * 0.55f}, {0, r * 0.1f}, {r * 0.8f, -r * 0.55f}};
            canvas.FillPolygon(peak, ink(c.far));
            // The snow's corners lie about a quarter of the way down the slopes.
            const Vec2 cap[3] = {{-r * 0.2f, -r * 0.07f}, {0, r * 0.1f}, {r * 0.2f, -r * 0.07f}};
            canvas.FillPolygon(cap, ink(c.light));
            // Painted last, so the ground covers the straight base of the peak.
            FillDiscBelow(canvas, r, -r * 0.5f, r * 0.05f, ink(c.near));
            break;
        }
    }
}

}  // namespace art
