#pragma once
// The small pictures every piece of art is made of: the seed creature, a flower, a sparkle, an
// ice block, a sky band, and the colour and easing arithmetic they share.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Canvas.h"
#include "platform/render/Matrix2D.h"

namespace platform {
class Transform;
class Animator;
class World;
}  // namespace platform

namespace art {

using platform::Canvas;
using platform::Color;
using platform::Vec2;

inline Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, platform::Clamp01(t)); }
inline Color Lighter(Color c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline Color Darker(Color c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
inline Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color Faded(Color c, float f) { return {c.r, c.g, c.b, c.a * f}; }

float Ease(int kind, float t);  // a platform::Ease as int, so headers need not include tweens
float OutBack(float t);
float OutElastic(float t);
float Pulse(float t);  // 0 → 1 → 0 over t in [0, 1], smoothly
// A fixed scatter in [0, 1) for item i: the same sky, stars or grass every frame.
float Scatter(int i, int salt);

// A transform's own matrix in the plane (position, turn about z, scale).
platform::Matrix2D LocalMatrix(const platform::Transform& transform);

// Slow ambient motion (breathing, bobbing, clouds drifting, stars twinkling) moves less than a
// pixel a frame. It is drawn in steps of a fifteenth of a second, which look the same, and every
// drawing steps on the same frames: the frames between change nothing on the screen, and a
// window paints nothing for them. `every` steps make one, for the slowest looks; their steps
// fall on the ordinary ones.
constexpr double kAmbientStepsPerSecond = 15;
// The slowest looks (the sky's glows and stars, the faint turning light) step every this many.
constexpr int kSlowAmbientSteps = 4;
std::int64_t AmbientStep(double time, int every = 1);
float AmbientTime(double time, int every = 1);
// Of the world's clock.
std::int64_t AmbientStep(const platform::World& world, int every = 1);
float AmbientTime(const platform::World& world, int every = 1);

// A one-shot state's progress in [0, 1]; 0 for a missing animator or layer.
float StateProgress(const platform::Animator* animator, int layer);
bool InState(const platform::Animator* animator, const char* state, int layer = 0);

// The look of one seed creature; every field has a calm default.
struct CreatureLook {
    Color body{1, 0.4f, 0.4f, 1};
    float radius = 0.3f;
    Vec2 squash{1, 1};      // width and height factors
    float eyeOpen = 1;      // 0 closed (a sleepy curve), 1 open
    Vec2 look{0, 0};        // where the pupils look, -1..1
    float smile = 0.4f;     // 0 flat, 1 wide; below 0 a frown
    float glow = 0;         // a halo of the body colour
    float flash = 0;        // towards white
    bool wideEyes = false;  // sparkly, for a finger on it
    bool cross = false;     // eyes screwed shut (a wrong shape)
    bool sprout = true;     // the little leaf on top
    bool shadow = true;
};
void DrawCreature(Canvas& canvas, Vec2 centre, const CreatureLook& look);

// A flower of up to five petals (missing petals are gaps), seen from above.
void DrawFlower(Canvas& canvas, Vec2 centre, float radius, int petals, Color petal, Color middle, float turnDegrees = 0,
                float missingFade = 0);
// A four-pointed twinkle.
void DrawSparkle(Canvas& canvas, Vec2 centre, float size, Color colour);
// A soft round glow: colour at the centre to nothing at the edge.
void DrawGlow(Canvas& canvas, Vec2 centre, float radius, Color colour);
// A rectangle coloured from `top` to `bottom`.
void FillVerticalGradient(Canvas& canvas, Vec2 min, Vec2 max, Color top, Color bottom);
// A translucent ice block of `size` with `cracks` cracks (0 to 4), the seed showing through.
void DrawIceBlock(Canvas& canvas, Vec2 centre, float size, int cracks, float alpha, float seedPhase);
// A translucent bubble with its shine.
void DrawBubble(Canvas& canvas, Vec2 centre, float radius, float wobble, float alpha);
// A text size of the round's displays at the interface's text scale: they grow with the menus'.
float InterfaceTextSize(const platform::World& world, float size);
// Text with a soft shadow under it, centred on `at`.
void DrawShadowText(Canvas& canvas, std::string_view text, Vec2 at, float size, Color colour, Color shadow,
                    platform::Font font = platform::Font::Latin);
// The words of `key` in the player's language (else `english`), in that language's face, shrunk
// when needed to stay within `maxWidth`.
void DrawLocalisedText(Canvas& canvas, std::string_view key, std::string_view english, Vec2 at, float size,
                       float maxWidth, Color colour, Color shadow);
// A rounded panel with a faint light edge.
void DrawPanel(Canvas& canvas, Vec2 centre, Vec2 size, float corner, Color fill, Color edge);

}  // namespace art
