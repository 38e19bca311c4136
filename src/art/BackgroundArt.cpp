#include "art/BackgroundArt.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/MapView.h"
#include "platform/input/Camera.h"
#include "platform/render/PictureKey.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace art {

using platform::kPi;

ViewRect CameraView(platform::World& world) {
    ViewRect view;
    const platform::Camera* camera = platform::Camera::main(world);
    if (camera == nullptr) return view;
    const float halfHeight = camera->orthographic ? camera->orthographicSize : 5.0f;
    const float halfWidth = halfHeight * camera->aspect();
    const platform::Vec3 at = camera->transform().position();
    view.min = {at.x - halfWidth, at.y - halfHeight};
    view.max = {at.x + halfWidth, at.y + halfHeight};
    return view;
}

namespace {

void DrawStars(Canvas& canvas, const ViewRect& view, float time, const ArtStyle& style) {
    constexpr int kStars = 46;
    const Vec2 size = view.size();
    for (int i = 0; i < kStars; ++i) {
        const float u = Scatter(i, 1), v = Scatter(i, 2);
        // Stars thin out towards the dawn at the bottom.
        const float y = view.min.y + size.y * (0.35f + 0.65f * v);
        const Vec2 at{view.min.x + size.x * u, y};
        const float twinkle = 0.55f + 0.45f * std::sin(time * (0.4f + Scatter(i, 3) * 0.8f) + Scatter(i, 4) * 6.28f);
        const float r = 0.025f + 0.04f * Scatter(i, 5);
        // One kept picture per star, faded as it twinkles.
        const float reach = i % 7 == 0 ? r * 3.3f : r * 1.05f;
        canvas.PushTransform(platform::Matrix2D::Translate(at));
        canvas.PushAlpha(twinkle * (0.4f + 0.6f * v));
        canvas.DrawKept(platform::PictureKey(0x57a4).AddInt(i).value(), {-reach, -reach}, {reach, reach},
                        [&](Canvas& c) {
                            if (i % 7 == 0) {
                                DrawSparkle(c, {0, 0}, r * 3.2f, style.starLight);
                            } else {
                                c.FillCircle({0, 0}, r, style.starLight);
                            }
                        });
        canvas.PopAlpha();
        canvas.PopTransform();
    }
}

void DrawGlows(Canvas& canvas, const ViewRect& view, float time, const ArtStyle& style) {
    constexpr int kGlows = 9;
    const Vec2 size = view.size();
    for (int i = 0; i < kGlows; ++i) {
        const float speed = 0.02f + 0.03f * Scatter(i, 7);
        const float u = std::fmod(Scatter(i, 8) + time * speed * 0.1f, 1.0f);
        const float v = Scatter(i, 9) + 0.04f * std::sin(time * 0.3f + static_cast<float>(i));
        const Vec2 at{view.min.x + size.x * u, view.min.y + size.y * v};
        // Sized by the view's shorter side, so a tall window has the glows a wide one has.
        const float r = std::min(size.x, size.y) * (0.08f + 0.1f * Scatter(i, 10));
        // A fan in plain colour: it fills only the disc, and a plain pixel costs a software
        // rasteriser half what a picture's does; the glows are few and wide.
        DrawGlow(canvas, at, r, style.skyGlow);
    }
}

void PaintMoon(Canvas& canvas, const ViewRect& view, const ArtStyle& style) {
    const Vec2 size = view.size();
    // In a tall view the top corner belongs to the target card and the options button: a
    // smaller moon rides the strip above the statues, left of the button.
    const bool tall = size.y > size.x;
    const Vec2 at = tall ? Vec2{view.max.x - size.x * 0.42f, view.max.y - size.x * 0.075f}
                         : Vec2{view.max.x - size.y * 0.16f, view.max.y - size.y * 0.15f};
    const float r = tall ? size.x * 0.04f : size.y * 0.055f;
    DrawGlow(canvas, at, r * 4.0f, Faded(style.starLight, 0.22f));
    canvas.FillCircle(at, r, Mix(style.starLight, {1, 1, 1, 1}, 0.4f));
    // A crescent: the sky's colour bites the moon.
    canvas.FillCircle(at + Vec2{r * 0.45f, r * 0.3f}, r * 0.88f, Mix(style.skyTop, style.skyMiddle, 0.25f));
}

// The sky's colours, a little beyond the view so no edge shows while the window is resized.
void PaintSky(Canvas& canvas, const ViewRect& view, const ArtStyle& style) {
    const Vec2 pad{0.5f, 0.5f};
    const float split = view.min.y + view.size().y * 0.42f;
    FillVerticalGradient(canvas, {view.min.x - pad.x, split}, view.max + pad, style.skyTop, style.skyMiddle);
    FillVerticalGradient(canvas, view.min - pad, {view.max.x + pad.x, split}, style.skyMiddle, style.skyBottom);
}

void DrawClouds(Canvas& canvas, const ViewRect& view, float time, const ArtStyle& style) {
    const Vec2 size = view.size();
    for (int i = 0; i < 6; ++i) {
        const float drift = std::fmod(Scatter(i, 11) + time * 0.006f * (1 + Scatter(i, 12)), 1.2f) - 0.1f;
        const Vec2 at{view.min.x + size.x * drift, view.min.y + size.y * (0.06f + 0.16f * Scatter(i, 13))};
        const float w = std::min(size.x, size.y) * (0.16f + 0.1f * Scatter(i, 14));
        // Puffs in plain colour: a picture would also pay for the clear sky round them.
        for (int puff = 0; puff < 4; ++puff) {
            const float p = static_cast<float>(puff);
            canvas.FillEllipse(at + Vec2{(p - 1.5f) * w * 0.5f, std::sin(p * 2.1f) * w * 0.08f},
                               {w * 0.42f, w * (0.22f + 0.06f * std::sin(p * 1.3f))}, style.cloud);
        }
    }
}

}  // namespace

namespace {

// Besides the ambient step, what the sky's look depends on: whether the map covers it, and its
// colours.
platform::PictureKey SkyLook(int part, std::int64_t step) {
    const ArtStyle& style = ArtStyle::Get();
    platform::PictureKey key(ReadMap().showing ? 1 : 0);
    key.AddInt(part).Add(static_cast<std::uint64_t>(step));
    key.Add(reinterpret_cast<std::uintptr_t>(&style));
    for (const platform::Color& c :
         {style.skyTop, style.skyMiddle, style.skyBottom, style.cloud, style.skyGlow, style.starLight})
        for (float v : {c.r, c.g, c.b, c.a}) key.Add(std::bit_cast<std::uint32_t>(v));
    return key;
}

}  // namespace

BackgroundArt::BackgroundArt() {
    sortingLayer = kLayerSky;
    orderInLayer = -100;
    drawnWhenLookChanges = true;
}

std::uint64_t BackgroundArt::LookKey() const { return SkyLook(0, AmbientStep(world(), kSlowAmbientSteps)).value(); }

void BackgroundArt::Draw(platform::Canvas& canvas) {
    if (ReadMap().showing) return;  // the shown world's scenery covers the whole view then
    const ArtStyle& style = ArtStyle::Get();
    const ViewRect view = CameraView(world());
    const float time = AmbientTime(world(), kSlowAmbientSteps);
    canvas.PushWorldSpace();
    // Plain opaque gradients cost the rasteriser less than copying a picture of them.
    canvas.FillOpaque([&](Canvas& c) { PaintSky(c, view, style); });
    PaintMoon(canvas, view, style);
    DrawGlows(canvas, view, time, style);
    DrawStars(canvas, view, time, style);
    canvas.PopTransform();
}

SkyCloudsArt::SkyCloudsArt() {
    sortingLayer = kLayerSky;
    orderInLayer = -99;
    drawnWhenLookChanges = true;
}

std::uint64_t SkyCloudsArt::LookKey() const { return SkyLook(1, AmbientStep(world())).value(); }

void SkyCloudsArt::Draw(platform::Canvas& canvas) {
    if (ReadMap().showing) return;
    canvas.PushWorldSpace();
    DrawClouds(canvas, CameraView(world()), AmbientTime(world()), ArtStyle::Get());
    canvas.PopTransform();
}

}  // namespace art
