/*
 * Shows a dream as a vignette inside a thought bubble over a darkened view. The bubble's animator
 * decides how far it is open, and nothing is drawn while that is zero. The last world shown is
 * remembered between draws, since both the colours and the dream are looked up by it. Everything
 * is painted in world space and sized from the bubble's radius, so the picture follows the camera
 * view.
 */
#include "art/DreamArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtStyle.h"
#include "art/BackgroundArt.h"
#include "art/DreamVignettes.h"
#include "art/WorldScenery.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/DreamParent.h"

namespace art {

using platform::Matrix2D;

namespace {

constexpr float kVignetteRadius = 3.0f;  // the vignettes' own disc
constexpr float kFadeIn = 0.5f;

// How open the bubble is: 0 gone, 1 full.
float BubbleOpen(const platform::Animator* bubble) {
    // Any state other than the three below counts as closed too. While opening, the result can
    // pass 1 because OutBack overshoots.
    if (bubble == nullptr) return 0;
    if (InState(bubble, "Opening")) return OutBack(StateProgress(bubble, 0));
    if (InState(bubble, "Shown")) return 1;
    if (InState(bubble, "Closing")) return 1 - StateProgress(bubble, 0);
    return 0;
}

// A cloud-edged bubble: a disc with soft bumps round its rim, and the small puffs that lead
// down to the dreamer.
void DrawThoughtBubble(Canvas& canvas, float r, float time, Color fill, Color rim) {
    const Vec2 puffs[3] = {{-r * 0.78f, -r * 1.02f}, {-r * 0.98f, -r * 1.28f}, {-r * 1.12f, -r * 1.48f}};
    for (int i = 0; i < 3; ++i) {
        // The puffs shrink towards the dreamer: 0.13, 0.095 and 0.06 of the radius.
        const float pr = r * (0.13f - 0.035f * static_cast<float>(i));
        canvas.FillCircle(puffs[i], pr * 1.12f, rim);
        canvas.FillCircle(puffs[i], pr, fill);
    }
    constexpr int kBumps = 14;
    // All of the rim is painted before any of the fill. Doing both bump by bump would leave rim
    // lines crossing the inside of the cloud.
    for (int pass = 0; pass < 2; ++pass) {
        const Color colour = pass == 0 ? rim : fill;
        const float grow = pass == 0 ? 1.04f : 1.0f;
        for (int i = 0; i < kBumps; ++i) {
            // Bumps are spread evenly round the circle, and each drifts by up to 0.05 radians in
            // its own phase, so the edge seems to breathe.
            const float a = 2 * platform::kPi * static_cast<float>(i) / kBumps + 0.05f * std::sin(time * 0.7f + i);
            canvas.FillCircle(Vec2{std::cos(a), std::sin(a)} * r * 0.9f, r * 0.22f * grow, colour);
        }
        canvas.FillCircle({0, 0}, r * 0.93f * grow, colour);
    }
}

}  // namespace

DreamArt::DreamArt() {
    // A dream plays while the map has gone for it: over the round's layers, which are what show then.
    sortingLayer = kLayerPanel;
    orderInLayer = 200;
}

void DreamArt::Awake() { dreams_ = gameObject()->GetComponent<DreamParent>(); }

void DreamArt::Draw(Canvas& canvas) {
    if (dreams_ == nullptr) return;
    const float open = BubbleOpen(dreams_->dreamBubbleAnim);
    if (open <= 0) return;
    // A negative number means no world is showing; keeping the last one lets a closing bubble hold
    // its colours.
    if (dreams_->worldShowing >= 0) lastWorld_ = dreams_->worldShowing;
    const ArtStyle& style = ArtStyle::Get();
    const WorldColours& colours = ColoursOfWorld(lastWorld_);
    const ViewRect view = CameraView(world());
    const float now = static_cast<float>(world().clock().time);
    // Taken from the shorter side, so the bubble fits both wide and tall views.
    const float r = std::min(view.size().x, view.size().y) * 0.36f;
    const Vec2 centre = view.centre() + Vec2{view.size().x * 0.04f, view.size().y * 0.06f};

    canvas.PushWorldSpace();
    // The night closes in round the dream.
    const float veil = platform::Clamp01(open);
    FillVerticalGradient(canvas, view.min - Vec2{1, 1}, view.max + Vec2{1, 1},
                         Faded(Darker(colours.skyTop, 0.35f), 0.82f * veil),
                         Faded(Darker(colours.skyBottom, 0.5f), 0.7f * veil));
    // The raw value is used here so that the bubble bounces as it opens, while the veil above
    // takes the clamped one.
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({open, open}));
    DrawGlow(canvas, {0, 0}, r * 1.7f, Faded(colours.light, 0.22f));
    const Color inside = Mix(Darker(colours.skyTop, 0.1f), colours.skyBottom, 0.18f);
    DrawThoughtBubble(canvas, r, now, inside, Faded(Lighter(colours.light, 0.3f), 0.9f));

    const TheDream* dream = dreams_->dreams[static_cast<std::size_t>(lastWorld_)];
    if (dream != nullptr && dream->shownAt >= 0 && dream->playing != nullptr) {
        const float t = static_cast<float>(world().clock().time - dream->shownAt);
        const float length = dream->playing->dreamTime;
        // Fades in over half a second. The way out starts 0.3 seconds before the end and has come
        // down to 0.4 at the end itself: with a length of 4, t = 3.7 gives 1 and t = 4 gives 0.4.
        const float fade = std::min(platform::Clamp01(t / kFadeIn), platform::Clamp01((length - t) / kFadeIn + 0.4f));
        // Fits the vignettes' disc of radius 3 into 0.86 of the bubble, which leaves a margin
        // inside the cloudy edge.
        const float s = r * 0.86f / kVignetteRadius;
        canvas.PushAlpha(fade);
        canvas.PushTransform(Matrix2D::Scale({s, s}));
        // The animator's number goes first; the dream's own is used when there is no animator.
        const int number = dream->_Anim != nullptr ? dream->_Anim->GetInteger("dream") : dream->playing->dreamNumber;
        DrawDreamVignette(canvas, number, t, length);
        canvas.PopTransform();
        if (!dream->playing->caption.empty()) {
            // A soft veil of night under the words keeps them readable over snow or sand.
            const Vec2 at{0, -r * 0.74f};
            canvas.FillRoundedRect(at, {r * 1.6f, r * 0.2f}, r * 0.1f, Faded(Darker(colours.skyTop, 0.3f), 0.55f));
            // Placed after the vignette's scale is popped, so the sizes are in bubble radii, but
            // still under the alpha, so the words fade with the picture.
            DrawLocalisedText(canvas, dream->playing->caption, "", at, r * 0.085f, r * 1.5f, style.text,
                              style.textShadow);
        }
        canvas.PopAlpha();
    }
    canvas.PopTransform();
    canvas.PopTransform();
}

}  // namespace art
