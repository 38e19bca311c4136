/*
 * Turns a seed's animator state into a picture, worked out afresh on each draw. DrawAt starts from
 * a plain CreatureLook and Pose, lets BodyState fill them from animator layer 0, then RemovalState
 * change them from layer 1, and last applies the swap, bubble and ice flags. The result goes to
 * the canvas under nested transforms. Only `phase_`, set in Awake, is kept between draws.
 */
#include "art/SeedArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

float PhaseOf(const void* p) {
    // A stable, well-spread number in [0, 1) per object.
    std::uint64_t v = reinterpret_cast<std::uintptr_t>(p);
    // Addresses of neighbouring objects differ in few bits, so they are mixed before the remainder
    // is taken. The largest remainder is 10006, which keeps the result below 1.
    v ^= v >> 33;
    v *= 0xff51afd7ed558ccdULL;
    v ^= v >> 33;
    return static_cast<float>(v % 10007) / 10007.0f;
}

// What the seed's animation states do to its picture this frame.
struct Pose {
    Vec2 offset{0, 0};
    float scale = 1;
    float turn = 0;
    float alpha = 1;
    float burst = -1;  // the pop's ring, 0..1, while it pops
};

// Returns how far the eyes are open, 0 to 1. The phase sets the period between 0.75 and 1.25 times
// `every`, so seeds drift apart: with `every` 4 and phase 0.5 it is 4. The blink fills the first
// 0.16 of each period: open at 0, shut at 0.08, open again at 0.16.
float BlinkOpen(float time, float phase, float every) {
    const float period = std::max(0.5f, every * (0.75f + 0.5f * phase));
    const float u = std::fmod(time + phase * period, period);
    constexpr float kBlink = 0.16f;
    if (u > kBlink) return 1;
    return std::fabs(1 - 2 * u / kBlink);
}

// `ambient` is the time of the slow idle motion (AmbientTime).
void BodyState(const platform::Animator* anim, float time, float ambient, float phase, float cell, CreatureLook& look,
               Pose& pose) {
    const ArtStyle& style = ArtStyle::Get();
    const float t = StateProgress(anim, 0);
    const auto bobAt = [phase](float when) { return std::sin((when * 0.9f + phase) * 2 * kPi); };
    if (InState(anim, "Intro") || InState(anim, "SpawningIn")) {
        // OutBack overshoots, so the seed swells a little past full size before it settles. It is
        // opaque from a quarter of the way and opens its eyes after 0.6.
        pose.scale = std::max(0.0f, OutBack(t));
        pose.alpha = platform::Clamp01(t * 4);
        look.eyeOpen = t > 0.6f ? 1.0f : 0.0f;
    } else if (InState(anim, "Dropping")) {
        // Thrown: stretched along the flight, eyes shut tight with glee.
        const float s = 0.22f * (1 - t);
        // At the start this is 0.868 wide and 1.22 tall, easing back to 1 by 1 as the state ends.
        look.squash = {1 - s * 0.6f, 1 + s};
        pose.turn = 360.0f * Ease(static_cast<int>(platform::Ease::OutCubic), t);
        look.eyeOpen = 0;
        look.smile = 0.9f;
    } else if (InState(anim, "Incorrect")) {
        // Four full shakes whose width shrinks to nothing, so the seed ends in its place without a
        // jump.
        pose.offset.x = std::sin(t * kPi * 8) * 0.09f * cell * (1 - t);
        look.cross = t < 0.8f;
        look.smile = -0.6f;
        look.flash = 0;
        look.body = Mix(look.body, style.wrong, 0.35f * (1 - t));
    } else if (InState(anim, "ShowHint")) {
        // The hop and swell play twice in the state, while the glow rises and falls once.
        const float p = Pulse(std::fmod(t * 2, 1.0f));
        pose.scale = 1 + 0.16f * p;
        pose.offset.y = 0.06f * cell * p;
        look.glow = Pulse(t);
        look.wideEyes = true;
        look.smile = 0.8f;
    } else if (InState(anim, "IcePop")) {
        pose.offset.x = std::sin(t * kPi * 10) * 0.05f * cell * (1 - t);
        look.flash = 0.6f * (1 - t);
    } else if (InState(anim, "Looking")) {
        // Under the finger: awake, eyes wide, glowing.
        pose.scale = 1.1f + 0.02f * bobAt(time);
        look.glow = 0.8f;
        look.wideEyes = true;
        look.smile = 1;
        look.look = {0.2f * std::sin(time * 3 + phase * 6), 0.6f};
    } else {
        const float bob = bobAt(ambient);
        pose.offset.y = style.bobHeight * cell * bob;
        // Width and height change in opposite ways, so the body seems soft and does not just grow
        // and shrink.
        look.squash = {1 + 0.025f * bob, 1 - 0.025f * bob};
        // A blink is quick: it keeps the frame's own time.
        look.eyeOpen = BlinkOpen(time, phase, style.blinkEvery);
        look.look = {0.35f * std::sin(ambient * 0.37f + phase * 11), 0.1f * std::cos(ambient * 0.29f + phase * 7)};
    }
}

void RemovalState(const platform::Animator* anim, CreatureLook& look, Pose& pose) {
    // Removal plays on the second layer, so an animator without one leaves the look and pose as
    // BodyState set them.
    if (anim == nullptr || anim->layerCount() < 2) return;
    const float t = StateProgress(anim, 1);
    if (InState(anim, "Pop", 1)) {
        pose.scale *= 1 + 0.45f * Ease(static_cast<int>(platform::Ease::OutQuad), t);
        // The square holds the body visible for longer: halfway through it is still at 0.75.
        pose.alpha *= 1 - t * t;
        look.flash = std::max(look.flash, t);
        look.wideEyes = true;
        pose.burst = t;
    } else if (InState(anim, "Outro", 1)) {
        // InBack dips below zero first, so the seed grows slightly before it shrinks away.
        pose.scale *= std::max(0.0f, 1 - Ease(static_cast<int>(platform::Ease::InBack), t));
        pose.turn += 160.0f * t;
        pose.alpha *= 1 - t;
        look.eyeOpen = 0;
    }
}

void DrawBurst(Canvas& canvas, float t, float r, Color body, float phase) {
    const Color light = Lighter(body, 0.45f);
    // The ring widens from the body's radius to 2.5 times it, while its line thins to nothing.
    canvas.StrokeCircle({0, 0}, r * (1.0f + 1.5f * t), r * 0.16f * (1 - t), Faded(light, 1 - t));
    for (int i = 0; i < 7; ++i) {
        const float a = (static_cast<float>(i) / 7.0f + phase) * 2 * kPi;
        // Seven drops fly from 0.7 to 2.6 radii, quickly at first. The phase turns the pattern, so
        // two pops do not look alike.
        const float d = r * (0.7f + 1.9f * Ease(static_cast<int>(platform::Ease::OutCubic), t));
        canvas.FillCircle({std::cos(a) * d, std::sin(a) * d}, r * 0.17f * (1 - t),
                          Faded(i % 2 ? light : body, 1 - t * 0.6f));
    }
}

}  // namespace

// Glass_01 shows 4 cracks and Glass_02 shows 2; any other state, Glass_03 included, shows none.
int CracksForGlass(int gridState) {
    switch (gridState) {
        case XManager::Glass_01: return 4;
        case XManager::Glass_02: return 2;
        default: return 0;
    }
}

SeedArt::SeedArt() { sortingLayer = kLayerSeeds; }

void SeedArt::Awake() { phase_ = PhaseOf(this); }

void SeedArt::DrawAt(platform::Canvas& canvas) {
    const X* x = seed;
    if (x == nullptr || !x->isactive) return;
    // A seed is shown while its object is active and it is not gone back to the pool; its
    // outer alpha group only ever says 0 (see FollowerArt), its body's group is followed.
    float alpha = x->seedCanvas != nullptr ? x->seedCanvas->alpha : 1.0f;
    const platform::Animator* anim = x->_animator;
    // Written as a negated test so that an alpha that is not a number is skipped too.
    if (!(alpha > 0.002f) || InState(anim, "Gone", 1)) return;
    const ArtStyle& style = ArtStyle::Get();
    const float cell = BoardTunables::Get().cellSize;
    const float time = static_cast<float>(world().clock().time);

    CreatureLook look;
    const ColourSight& sight = world().Get<ColourSight>();
    look.body = SeedColour(sight, x->colourX);
    look.radius = style.seedRadius * cell;
    Pose pose;
    const float ambient = AmbientTime(world());
    BodyState(anim, time, ambient, phase_, cell, look, pose);
    // Must come after BodyState: it multiplies the scale and alpha and adds to the turn already
    // set there, while BodyState assigns them outright.
    RemovalState(anim, look, pose);
    const bool frozen = x->inIce;
    if (anim != nullptr) {
        if (anim->GetBool("Swap")) {
            pose.turn += 12.0f * std::sin(time * 11);
            look.glow = std::max(look.glow, 0.6f);
        }
        if (anim->GetBool("InBubble")) pose.offset.y += 0.03f * cell * std::sin(ambient * 2.2f + phase_ * 6);
    }
    // Applied after the states, so ice shuts the eyes and calms the smile whatever the animation
    // chose.
    if (frozen) {
        look.body = Mix(look.body, style.glass, 0.3f);
        look.eyeOpen = 0;
        look.smile = 0.2f;
    }
    alpha *= pose.alpha;

    canvas.PushAlpha(alpha);
    Matrix2D parts;
    // The parent's matrix comes first so that the seed's own works inside it. A missing link is
    // left out and counts as no change.
    if (x->seedParentTransform != nullptr) parts = parts * LocalMatrix(*x->seedParentTransform);
    if (x->seedTransform != nullptr) parts = parts * LocalMatrix(*x->seedTransform);
    canvas.PushTransform(parts);
    // The body is scaled, then turned, then moved, so the offset itself is neither stretched nor
    // rotated.
    canvas.PushTransform(Matrix2D::Translate(pose.offset) * Matrix2D::Rotate(pose.turn) *
                         Matrix2D::Scale({pose.scale, pose.scale}));
    // Drawn before the creature, so the ring and drops start from behind it.
    if (pose.burst >= 0) DrawBurst(canvas, pose.burst, look.radius, look.body, phase_);
    DrawCreature(canvas, {0, 0}, look);
    // Low on the belly, clear of the eyes and mouth, turning and popping with the seed.
    if (sight.marks)
        DrawColourMark(canvas, x->colourX, {look.radius * 0.6f, -look.radius * 0.55f}, look.radius * 0.38f);
    // Ends the pose here, so the ice block stays still while the body inside it moves.
    canvas.PopTransform();
    if (frozen) {
        // With no cell to ask, the glass is taken as Glass_03 and drawn without cracks.
        const int state = x->Cell != nullptr ? x->Cell->gridState : XManager::Glass_03;
        DrawIceBlock(canvas, {0, 0}, cell * 0.98f, CracksForGlass(state), 1, phase_ * 6);
    }
    canvas.PopTransform();
    canvas.PopAlpha();
}

}  // namespace art
