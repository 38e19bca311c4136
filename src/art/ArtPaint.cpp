/*
 * Paints the small pieces of the art on a Canvas from fills, strokes and gradients, with the fixed
 * colours taken from ArtStyle::Get. Creatures, flowers, ice blocks and bubbles go through
 * Canvas::DrawKept: the varying look is rounded to steps, the key is built from the rounded values
 * and the picture is painted from those same values. Position, stretch, turn and opacity stay
 * outside the key and are put on the canvas around the kept picture. The rest draws directly, and
 * the easing and ambient time functions are plain arithmetic.
 */
#include "art/ArtPaint.h"

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "art/ArtStyle.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "platform/ui/TextScale.h"
#include "ui/LocalisationManager.h"

namespace art {

using platform::Matrix2D;

float Ease(int kind, float t) { return platform::EaseValue(static_cast<platform::Ease>(kind), t); }
float OutBack(float t) { return platform::EaseValue(platform::Ease::OutBack, t); }
float OutElastic(float t) { return platform::EaseValue(platform::Ease::OutElastic, t); }
float Pulse(float t) {
    const float s = std::sin(platform::Clamp01(t) * platform::kPi);
    return s * s;
}

// The large factor blows tiny differences of the sine up to many whole units, and only the
// fraction is kept. Subtracting the floor keeps negative values in range too: -2.25 becomes 0.75.
// Another salt gives the same item an unrelated value, say for its height as well as its place.
float Scatter(int i, int salt) {
    const float v = std::sin(static_cast<float>(i) * 12.9898f + static_cast<float>(salt) * 78.233f) * 43758.547f;
    return v - std::floor(v);
}

// Counts whole steps since time 0. With every = 4 at time 1.0 this is floor(15 / 4) = 3. `every`
// is a divisor, so it must not be 0.
std::int64_t AmbientStep(double time, int every) {
    return static_cast<std::int64_t>(std::floor(time * kAmbientStepsPerSecond / every));
}

// The time at which the current step began, so it holds still between steps: 1.0 s with every = 4
// is step 3, which gives 3 * 4 / 15 = 0.8 s. The sum is done in double and narrowed last, which
// keeps a long running clock exact for longer.
float AmbientTime(double time, int every) {
    return static_cast<float>(static_cast<double>(AmbientStep(time, every) * every) / kAmbientStepsPerSecond);
}

std::int64_t AmbientStep(const platform::World& world, int every) { return AmbientStep(world.clock().time, every); }
float AmbientTime(const platform::World& world, int every) { return AmbientTime(world.clock().time, every); }

// Uses the local values alone, so a parent's transform is not included; depth and the turns about
// x and y are dropped.
Matrix2D LocalMatrix(const platform::Transform& transform) {
    const platform::Vec3 p = transform.localPosition, s = transform.localScale;
    return Matrix2D::TRS({p.x, p.y}, transform.localEulerAngles.z, {s.x, s.y});
}

float StateProgress(const platform::Animator* animator, int layer) {
    if (animator == nullptr || layer >= animator->layerCount()) return 0;
    // A finished one-shot state holds its last pose until it moves on.
    return platform::Clamp01(animator->CurrentNormalizedTime(layer));
}

// The order of the tests matters: the animator is asked about its state only once it is known to
// exist and to have the layer.
bool InState(const platform::Animator* animator, const char* state, int layer) {
    return animator != nullptr && layer < animator->layerCount() && animator->IsInState(state, layer);
}

namespace {

// Here `r` is the radius of the whole body, not of the eye. The shut eye of a cross seed wins over
// eyeOpen, and both closed forms return before the white is drawn.
void Eye(Canvas& canvas, Vec2 at, float r, const CreatureLook& look, const ArtStyle& style) {
    const float size = r * (look.wideEyes ? 0.30f : 0.26f);
    if (look.cross) {
        // Screwed shut: a small chevron each side.
        const float side = at.x < 0 ? 1.0f : -1.0f;
        // `side` turns the tip towards the middle of the face: the left eye, with at.x below 0,
        // points right and the right eye points left.
        const Vec2 v[3] = {{at.x - side * size * 0.7f, at.y + size * 0.6f},
                           {at.x + side * size * 0.5f, at.y},
                           {at.x - side * size * 0.7f, at.y - size * 0.6f}};
        canvas.StrokePolyline(v, r * 0.07f, style.pupil);
        return;
    }
    // DrawCreature passes eyeOpen in steps of 0.2, so of the values from 0 up only 0 falls under
    // this limit: an eye open by less than 0.1 is drawn asleep, and 0.1 already rounds up to 0.2.
    if (look.eyeOpen < 0.15f) {
        // Asleep: a gentle downward curve.
        Vec2 arc[7];
        for (int i = 0; i < 7; ++i) {
            const float a = platform::kPi * static_cast<float>(i) / 6.0f;
            arc[i] = {at.x - std::cos(a) * size * 0.85f, at.y - std::sin(a) * size * 0.45f};
        }
        canvas.StrokePolyline(arc, r * 0.065f, style.pupil);
        return;
    }
    // Flattening about the eye's own centre squeezes the white, the pupil and the highlights
    // together, which makes the blink.
    canvas.PushTransform(Matrix2D::Translate(at) * Matrix2D::Scale({1, look.eyeOpen}));
    canvas.FillCircle({0, 0}, size, style.eyeWhite);
    // The pupil rests slightly low. Looking fully sideways moves it 0.35 of the eye's size, and
    // with its radius of 0.58 it ends at 0.93, still within the white.
    const Vec2 pupil{look.look.x * size * 0.35f, look.look.y * size * 0.3f - size * 0.08f};
    canvas.FillCircle(pupil, size * (look.wideEyes ? 0.62f : 0.58f), style.pupil);
    canvas.FillCircle(pupil + Vec2{size * 0.22f, size * 0.26f}, size * 0.22f, style.eyeWhite);
    if (look.wideEyes) canvas.FillCircle(pupil + Vec2{-size * 0.2f, -size * 0.22f}, size * 0.1f, style.eyeWhite);
    canvas.PopTransform();
}

// The corners stay at -0.24 r and `smile` moves the middle, as 1 - u * u is 0 at the ends and 1 at
// the centre. A smile of 0.4 puts the middle at -0.288 r; a negative one lifts it into a frown.
void Mouth(Canvas& canvas, float r, float smile, const ArtStyle& style) {
    Vec2 arc[7];
    for (int i = 0; i < 7; ++i) {
        const float u = static_cast<float>(i) / 6.0f * 2.0f - 1.0f;
        arc[i] = {u * r * 0.13f, -r * 0.24f - (1 - u * u) * smile * r * 0.12f};
    }
    canvas.StrokePolyline(arc, r * 0.055f, style.pupil);
}

// The stem starts at 0.86 r, inside the body, so this has to be drawn before the body, which then
// hides its foot. The higher leaf reaches about 1.22 r, which the box in DrawCreature must cover.
void Sprout(Canvas& canvas, float r, Color body, const ArtStyle& style) {
    const Vec2 stem[3] = {{0, r * 0.86f}, {r * 0.03f, r * 1.02f}, {r * 0.0f, r * 1.12f}};
    canvas.StrokePolyline(stem, r * 0.07f, Darker(style.leaf, 0.2f));
    canvas.FillEllipse({r * 0.13f, r * 1.12f}, {r * 0.16f, r * 0.07f}, style.leaf, 30);
    canvas.FillEllipse({-r * 0.11f, r * 1.08f}, {r * 0.12f, r * 0.055f}, Mix(style.leaf, body, 0.25f), -35);
}

}  // namespace

namespace {

// The exact bit pattern, with no rounding: radii that differ in the last bit count as different
// pictures.
std::uint64_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// Packs the colour into 32 bits, red lowest, each channel clamped and rounded to 0..255. Opaque
// red becomes 0xff0000ff.
std::uint64_t ColorKey(Color c) {
    const auto byte = [](float v) { return static_cast<std::uint64_t>(std::lround(platform::Clamp01(v) * 255)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

Color ColorFromKey(std::uint64_t k) {
    const auto channel = [k](int i) { return static_cast<float>((k >> (8 * i)) & 0xffu) / 255.0f; };
    return {channel(0), channel(1), channel(2), channel(3)};
}

// Rounds to the nearest multiple of `step`: 0.4 in steps of 0.25 is 1.6 steps, so 2 steps, so 0.5.
float Stepped(float v, float step) { return std::round(v / step) * step; }

// Paints from back to front, so the order of the calls decides what covers what. The shadow and
// the glow come before the squash transform, so they are not stretched by it. DrawCreature calls
// this with a squash of 1 and stretches the finished picture instead.
void PaintCreature(Canvas& canvas, Vec2 centre, const CreatureLook& look) {
    const ArtStyle& style = ArtStyle::Get();
    const float r = look.radius;
    if (look.shadow) {
        canvas.FillEllipse({centre.x, centre.y - r * 0.92f * look.squash.y}, {r * 0.78f * look.squash.x, r * 0.2f},
                           {0.05f, 0.02f, 0.12f, 0.28f});
    }
    if (look.glow > 0) DrawGlow(canvas, centre, r * 1.75f, Faded(Lighter(look.body, 0.3f), 0.75f * look.glow));
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale(look.squash));
    // White is taken with the body's own alpha, so a flash changes the colour and not the opacity.
    const Color body = Mix(look.body, {1, 1, 1, look.body.a}, look.flash);
    if (look.sprout) Sprout(canvas, r, body, style);
    // The darker full disc shows as a rim around the smaller gradient disc, which sits a little up
    // and left and so leaves the rim thicker at the lower right.
    canvas.FillCircle({0, 0}, r, Darker(body, 0.28f));
    canvas.FillCircleGradient({-r * 0.06f, r * 0.07f}, r * 0.9f, Lighter(body, 0.28f), body);
    canvas.FillEllipse({-r * 0.32f, r * 0.46f}, {r * 0.3f, r * 0.15f}, Faded(Lighter(body, 0.75f), 0.8f), 28);
    canvas.FillCircle({r * 0.5f, r * 0.52f}, r * 0.06f, Faded(Lighter(body, 0.85f), 0.7f));
    canvas.FillEllipse({-r * 0.56f, -r * 0.2f}, {r * 0.13f, r * 0.08f}, style.cheek);
    canvas.FillEllipse({r * 0.56f, -r * 0.2f}, {r * 0.13f, r * 0.08f}, style.cheek);
    Eye(canvas, {-r * 0.33f, r * 0.06f}, r, look, style);
    Eye(canvas, {r * 0.33f, r * 0.06f}, r, look, style);
    // The mouth is left out only when the eyes are screwed shut and the smile is exactly 0.
    if (look.smile != 0 || !look.cross) Mouth(canvas, r, look.smile, style);
    canvas.PopTransform();
}

}  // namespace

void DrawCreature(Canvas& canvas, Vec2 centre, const CreatureLook& look) {
    const float r = look.radius;
    // Written as a negation so that a NaN radius is refused along with 0 and negative ones.
    if (!(r > 0)) return;
    // Kept as pictures: the look in small steps (too small to see), the squash as a stretch of
    // the picture, so a bobbing, blinking, glancing seed reuses a few dozen pictures.
    CreatureLook stepped = look;
    // The squash is taken out of the picture and put on the canvas below, so it needs no place in
    // the key.
    stepped.squash = {1, 1};
    const std::uint64_t colour = ColorKey(look.body);
    // Painted from the rounded colour, not the caller's: two nearly equal colours share a key, so
    // they must also give the same picture whichever is drawn first.
    stepped.body = ColorFromKey(colour);
    stepped.eyeOpen = Stepped(look.eyeOpen, 0.2f);
    stepped.look = {Stepped(look.look.x, 0.25f), Stepped(look.look.y, 0.25f)};
    stepped.smile = Stepped(look.smile, 0.1f);
    stepped.glow = Stepped(look.glow, 1.0f / 16);
    stepped.flash = Stepped(look.flash, 1.0f / 16);
    // Whatever changes the painted creature from call to call has to go into this key. A new field
    // of CreatureLook that PaintCreature reads must be rounded and added here, or seeds with
    // different looks would share one picture.
    platform::PictureKey key(0x5eed);
    key.Add(Bits(r)).Add(colour).AddStep(stepped.eyeOpen, 0.2f).AddStep(stepped.look.x, 0.25f);
    key.AddStep(stepped.look.y, 0.25f).AddStep(stepped.smile, 0.1f).AddStep(stepped.glow, 1.0f / 16);
    // The four flags take one bit each: cross and shadow alone give 2 + 8 = 10.
    key.AddStep(stepped.flash, 1.0f / 16).AddInt(look.wideEyes | look.cross << 1 | look.sprout << 2 | look.shadow << 3);
    // The box must hold everything painted: the glow reaches 1.75 r, the shadow goes down to 0.92
    // r + 0.2 r = 1.12 r, and the sprout needs the room up to 1.26 r. Enlarging a part in
    // PaintCreature means enlarging this too.
    const float reach = stepped.glow > 0 ? 1.76f * r : 1.03f * r;
    const Vec2 min{-reach, std::min(-reach, -1.16f * r)}, max{reach, std::max(reach, 1.26f * r)};
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale(look.squash));
    canvas.DrawKept(key.value(), min, max, [&](Canvas& c) { PaintCreature(c, {0, 0}, stepped); });
    canvas.PopTransform();
}

void DrawFlower(Canvas& canvas, Vec2 centre, float radius, int petals, Color petal, Color middle, float turnDegrees,
                float missingFade) {
    // The petals are a kept picture, turned as a whole; the middle stays upright.
    const float fade = std::round(platform::Clamp01(missingFade) * 32) / 32;
    // The fade is in steps of 1/32. The turn and the middle's colour are not in the key, because
    // neither is part of the kept picture.
    platform::PictureKey key(0xf10e);
    key.Add(std::bit_cast<std::uint32_t>(radius)).AddInt(petals).Add(ColorKey(petal)).AddStep(fade, 1.0f / 32);
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Rotate(turnDegrees));
    // A petal's centre lies at 0.52 of the radius and its half length is 0.5, so it reaches 1.02,
    // just inside this box.
    canvas.DrawKept(key.value(), {-radius * 1.05f, -radius * 1.05f}, {radius * 1.05f, radius * 1.05f}, [&](Canvas& c) {
        const Color stepped = ColorFromKey(ColorKey(petal));
        for (int i = 0; i < 5; ++i) {
            const bool present = i < petals;
            if (!present && !(fade > 0)) continue;
            // The first petal points up and the others follow anticlockwise, 72 degrees apart.
            // With three petals the gaps are at 306 and 378 degrees, on the lower and upper right.
            const float angle = 90.0f + 72.0f * static_cast<float>(i);
            const float a = angle * platform::kDegToRad;
            const Vec2 at{std::cos(a) * radius * 0.52f, std::sin(a) * radius * 0.52f};
            const Color col = present ? stepped : Faded(stepped, fade);
            c.FillEllipse(at, {radius * 0.5f, radius * 0.33f}, Darker(col, 0.15f), angle);
            c.FillEllipse(at, {radius * 0.42f, radius * 0.25f}, col, angle);
        }
    });
    canvas.PopTransform();
    // Drawn after the turn is popped, so the lighter disc's shift to the upper left stays put
    // while the petals rotate.
    canvas.FillCircle(centre, radius * 0.3f, Darker(middle, 0.15f));
    canvas.FillCircle(centre + Vec2{-radius * 0.05f, radius * 0.05f}, radius * 0.22f, middle);
}

void DrawSparkle(Canvas& canvas, Vec2 centre, float size, Color colour) {
    std::array<Vec2, 8> points;
    for (int i = 0; i < 8; ++i) {
        const float a = platform::kPi * 0.25f * static_cast<float>(i);
        // Even corners are the four long points, odd ones the notches between them at 0.22 of the
        // size.
        const float len = i % 2 == 0 ? size : size * 0.22f;
        points[static_cast<std::size_t>(i)] = {centre.x + std::cos(a) * len, centre.y + std::sin(a) * len};
    }
    canvas.FillPolygon(points, colour);
}

void DrawGlow(Canvas& canvas, Vec2 centre, float radius, Color colour) {
    // Fades to the same colour with alpha 0, so the hue does not drift towards the edge.
    canvas.FillCircleGradient(centre, radius, colour, WithAlpha(colour, 0));
}

void FillVerticalGradient(Canvas& canvas, Vec2 min, Vec2 max, Color top, Color bottom) {
    const Vec2 corners[4] = {{min.x, max.y}, {max.x, max.y}, {max.x, min.y}, {min.x, min.y}};
    const Color colours[4] = {top, top, bottom, bottom};
    // Two triangles sharing the diagonal from top left to bottom right; y grows upwards, so max.y
    // carries the top colour.
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    canvas.FillTriangles(corners, colours, triangles);
}

namespace {

// The ice block one unit wide.
void PaintIceBlock(Canvas& canvas, int cracks, float seedPhase) {
    const ArtStyle& style = ArtStyle::Get();
    canvas.FillRoundedRect({0, 0}, {0.94f, 0.94f}, 0.14f, style.glass);
    // A slanted band of shine across the top left.
    const Vec2 shine[4] = {{-0.44f, 0.12f}, {-0.12f, 0.44f}, {0.06f, 0.44f}, {-0.44f, -0.06f}};
    canvas.FillPolygon(shine, Faded(style.glassEdge, 0.45f));
    canvas.FillRoundedRect({0.26f, -0.3f}, {0.16f, 0.05f}, 0.02f, Faded(style.glassEdge, 0.5f));
    canvas.StrokeRoundedRect({0, 0}, {0.94f, 0.94f}, 0.14f, 0.045f, style.glassEdge);
    canvas.StrokeRoundedRect({0, 0}, {0.8f, 0.8f}, 0.1f, 0.02f, Faded(style.glassEdge, 0.45f));
    // Cracks, each a jagged line from a corner or an edge inwards; weaker glass shows more.
    static const std::vector<std::vector<Vec2>> kCracks = {
        {{0.46f, 0.40f}, {0.22f, 0.22f}, {0.16f, 0.04f}, {-0.02f, -0.04f}},
        {{-0.46f, -0.30f}, {-0.22f, -0.18f}, {-0.12f, -0.32f}, {0.04f, -0.22f}},
        {{0.10f, -0.46f}, {0.16f, -0.24f}, {0.34f, -0.14f}, {0.46f, -0.20f}},
        {{-0.30f, 0.46f}, {-0.20f, 0.24f}, {-0.34f, 0.10f}, {-0.18f, 0.00f}},
    };
    // A count above four shows the four cracks there are, and 0 shows none.
    const int shown = std::min(cracks, static_cast<int>(kCracks.size()));
    for (int i = 0; i < shown; ++i) {
        const auto& crack = kCracks[static_cast<std::size_t>(i)];
        canvas.StrokePolyline(crack, 0.035f, style.crack);
        // A small branch off the middle of each crack.
        const Vec2 mid = crack[2];
        // The branch always rises by 0.1 while its sideways lean comes from the phase plus the
        // crack's index, so the branches of one block differ. It starts at the third point, so
        // each crack in the list needs at least three.
        const Vec2 branch[2] = {mid, {mid.x + 0.1f * std::cos(seedPhase + static_cast<float>(i)), mid.y + 0.1f}};
        canvas.StrokePolyline(branch, 0.022f, Faded(style.crack, 0.8f));
    }
}

}  // namespace

void DrawIceBlock(Canvas& canvas, Vec2 centre, float size, int cracks, float alpha, float seedPhase) {
    // The branches' turn in steps, so blocks share a few pictures.
    const float phase = Stepped(std::remainder(seedPhase, 2 * platform::kPi), 0.5f);
    // The remainder brings the phase into -pi..pi before rounding, which leaves 13 values from -3
    // to 3: a seedPhase of 7 becomes 0.717 and then 0.5.
    platform::PictureKey key(0x1ce);
    key.AddInt(cracks).AddStep(phase, 0.5f);
    canvas.PushAlpha(alpha);
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({size, size}));
    canvas.DrawKept(key.value(), {-0.5f, -0.5f}, {0.5f, 0.5f}, [&](Canvas& c) { PaintIceBlock(c, cracks, phase); });
    canvas.PopTransform();
    canvas.PopAlpha();
}

void DrawBubble(Canvas& canvas, Vec2 centre, float radius, float wobble, float alpha) {
    const ArtStyle& style = ArtStyle::Get();
    canvas.PushAlpha(alpha);
    // The wobble widens by as much as it flattens: 0.1 gives 1.1 times the width and 0.9 times the
    // height.
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({1 + wobble, 1 - wobble}));
    // One unit across, kept as a picture; the wobble stretches the picture.
    canvas.PushTransform(Matrix2D::Scale({radius, radius}));
    // The key is a constant because nothing in the picture depends on the arguments: radius and
    // wobble are transforms, alpha is pushed on the canvas.
    canvas.DrawKept(0xb0bb1e, {-1.02f, -1.02f}, {1.02f, 1.02f}, [&style](Canvas& c) {
        c.FillCircleGradient({0, 0}, 1, Faded(style.bubble, 0.4f), style.bubble);
        c.StrokeCircle({0, 0}, 0.97f, 0.07f, style.bubbleRim);
        c.StrokeCircle({0, 0}, 0.86f, 0.04f, Faded(style.bubbleRim, 0.25f));
        c.FillEllipse({-0.4f, 0.42f}, {0.24f, 0.12f}, {1, 1, 1, 0.85f}, 40);
        c.FillCircle({-0.12f, 0.66f}, 0.06f, {1, 1, 1, 0.7f});
        c.FillCircle({0.45f, -0.42f}, 0.08f, {1, 1, 1, 0.4f});
    });
    canvas.PopTransform();
    canvas.PopTransform();
    canvas.PopAlpha();
}

float InterfaceTextSize(const platform::World& world, float size) {
    const auto* scale = world.Find<platform::ui::TextScale>();
    // A world without a TextScale keeps the size as given.
    return scale != nullptr ? size * scale->factor : size;
}

void DrawShadowText(Canvas& canvas, std::string_view text, Vec2 at, float size, Color colour, Color shadow,
                    platform::Font font) {
    // The shadow goes first so that the text covers it; its offset is a share of the size and
    // grows with the letters.
    canvas.DrawText(text, {at.x + size * 0.04f, at.y - size * 0.06f}, size, shadow, platform::TextAlign::MiddleCenter,
                    font);
    canvas.DrawText(text, at, size, colour, platform::TextAlign::MiddleCenter, font);
}

void DrawLocalisedText(Canvas& canvas, std::string_view key, std::string_view english, Vec2 at, float size,
                       float maxWidth, Color colour, Color shadow) {
    LocalisationManager& words = LocalisationManager::Current();
    const std::string text = words.Text(key, english);
    const float width = Canvas::MeasureText(text, size, words.font()).x;
    // Width grows in proportion to size, so one scaling is enough: a text 4 wide at size 0.5 with
    // room for 3 is drawn at 0.375. Short texts are never enlarged. The measuring and the drawing
    // must use the same font for this to hold.
    if (width > maxWidth && width > 0) size *= maxWidth / width;
    DrawShadowText(canvas, text, at, size, colour, shadow, words.font());
}

void DrawPanel(Canvas& canvas, Vec2 centre, Vec2 size, float corner, Color fill, Color edge) {
    canvas.FillRoundedRect({centre.x, centre.y - 0.05f}, size + Vec2{0.04f, 0.02f}, corner,
                           {0.04f, 0.02f, 0.1f, 0.25f});
    canvas.FillRoundedRect(centre, size, corner, fill);
    // A faint sheen over the upper half, from 0.04 to 0.46 of the height above the centre. The
    // edge is stroked after it so that the sheen does not cover the outline.
    canvas.FillRoundedRect({centre.x, centre.y + size.y * 0.25f}, {size.x - corner, size.y * 0.42f}, corner * 0.7f,
                           {1, 1, 1, 0.05f});
    canvas.StrokeRoundedRect(centre, size, corner, 0.035f, edge);
}

}  // namespace art
