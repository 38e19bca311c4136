/*
 * Paints the girl and the flowers on her horn from simple shapes, reading the game's state without
 * changing it. PoseOf turns animation states, two eye flags and the clocks into a GirlPose, which
 * the body and head painters draw from. GirlArt::Draw runs those painters through kept pictures
 * keyed by rounded pose values, while DrawGirlAsleep calls them directly. HornFlowerArt takes only
 * the alpha from the pose, so a flower fades with her. The head's pivot and the horn's curve are
 * each written out in more than one place, and the copies have to change together.
 */
#include "art/GirlArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TAMO.h"
#include "round/Flower.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

float Stepped(float v, float step) { return std::round(v / step) * step; }

// Her pose this frame, from her animation states.
struct GirlPose {
    float alpha = 1;
    float scale = 1;
    float lift = 0;  // the whole body up
    float lean = 0;  // degrees, to the right when negative
    float arm = 0;   // 0 resting with the hand up, 1 thrown forward
    float headTilt = 0;
    float eyesOpen = 0;
    float smile = 0.35f;
    bool cheering = false;
    bool sad = false;
};

// `ambient` is the time of her slow breathing (AmbientTime).
GirlPose PoseOf(const platform::Animator* anim, float time, float ambient) {
    GirlPose pose;
    const float t = StateProgress(anim, 0);
    // Breathing is set first as the base. The states below mostly add to it, so she goes on
    // breathing through a tap or a cheer.
    pose.lift = 0.03f * std::sin(ambient * 1.3f);  // slow breathing
    pose.headTilt = 4.0f * std::sin(ambient * 0.6f);
    if (InState(anim, "Intro")) {
        // Fully opaque at 0.4 of the state, while the scale goes on growing from 0.6 until its
        // end.
        pose.alpha = platform::Clamp01(t * 2.5f);
        pose.scale = 0.6f + 0.4f * OutBack(t);
    } else if (InState(anim, "Tap")) {
        pose.lift += 0.18f * Pulse(t);
        pose.smile = 0.8f;
        pose.eyesOpen = t > 0.2f && t < 0.8f ? 1.0f : 0.0f;
    } else if (InState(anim, "Shuffle")) {
        // Two full swings to each side. The lean dies away through (1 - t); the head's swing keeps
        // its size but is back at 0 when t reaches 1, as the sine ends on a whole turn.
        pose.lean = 10.0f * std::sin(t * kPi * 4) * (1 - t);
        pose.headTilt += 12.0f * std::sin(t * kPi * 4);
    } else if (InState(anim, "AddStar")) {
        pose.lift += 0.1f * Pulse(t);
        pose.smile = 0.9f;
    } else if (InState(anim, "ExitWon")) {
        // Hops follow the clock and not the state's progress, so they go on at one every 0.63
        // seconds or so however long the state lasts.
        pose.lift += 0.25f * std::fabs(std::sin(time * 5));
        pose.smile = 1;
        pose.eyesOpen = 1;
        pose.cheering = true;
    } else if (InState(anim, "ExitLost")) {
        pose.lift -= 0.12f * t;
        // Replaces the breathing tilt instead of adding to it, so the head sinks steadily to -14
        // degrees.
        pose.headTilt = -14.0f * t;
        pose.smile = -0.5f;
        pose.sad = true;
    } else if (InState(anim, "ExitToMenu")) {
        pose.alpha = 1 - t;
    }
    // The throw is read from index 1, outside the chain above, so her arm can move during any of
    // those states.
    if (InState(anim, "Throw", 1)) pose.arm = Pulse(StateProgress(anim, 1));
    // The flags come after the states and override the eyes those chose. When both are set,
    // eyesTempClose wins because it is tested last.
    if (anim != nullptr && anim->GetBool("eyesOpen")) pose.eyesOpen = 1;
    if (anim != nullptr && anim->GetBool("eyesTempClose")) pose.eyesOpen = 0;
    return pose;
}

void DrawCloud(Canvas& canvas, float time) {
    const Color cloud{1.0f, 0.93f, 0.98f, 0.95f};
    const Color shade{0.86f, 0.76f, 0.95f, 0.95f};
    canvas.FillEllipse({0, -0.12f}, {1.35f, 0.2f}, {0.08f, 0.03f, 0.18f, 0.25f});
    const Vec2 puffs[6] = {{-0.9f, 0.05f}, {-0.45f, 0.14f}, {0.05f, 0.18f},
                           {0.55f, 0.12f}, {0.95f, 0.03f},  {0, -0.02f}};
    const float sizes[6] = {0.32f, 0.4f, 0.44f, 0.38f, 0.28f, 0.5f};
    // All the shades go down before any of the white puffs; painted puff by puff, one's shade
    // would darken the neighbour already drawn. Both loops use the same bobbing offset, which
    // keeps each shade under its own puff.
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = puffs[i] + Vec2{0, 0.02f * std::sin(time * 0.8f + static_cast<float>(i))};
        canvas.FillEllipse(p + Vec2{0, -0.05f}, {sizes[i] * 1.25f, sizes[i] * 0.8f}, shade);
    }
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = puffs[i] + Vec2{0, 0.02f * std::sin(time * 0.8f + static_cast<float>(i))};
        canvas.FillEllipse(p, {sizes[i] * 1.2f, sizes[i] * 0.75f}, cloud);
    }
}

// The horn: a slim ivory curl from her head along the flowers' curve, thinning to its tip.
void DrawHorn(Canvas& canvas, const ArtStyle& style) {
    // The curve starts at (0.2, 1.4), peaks near y = 1.9 about halfway and ends near (1.1, 1.47).
    // DrawStoryHornFlowers places its flowers by the same formula, so a change here has to be made
    // there too.
    constexpr int kSteps = 16;
    Vec2 spine[kSteps + 1];
    for (int i = 0; i <= kSteps; ++i) {
        const float a = static_cast<float>(i) / kSteps;
        spine[i] = {0.2f + 0.9f * a, 1.4f + 0.5f * std::sin(a * 3.0f)};
    }
    const Color ivory = Darker(style.horn, 0.08f);
    // One stroke has one width, so the taper is made of short strokes, from 0.135 wide at the root
    // to about 0.03 at the tip.
    for (int i = 0; i < kSteps; ++i) {
        const float a = static_cast<float>(i) / kSteps;
        const Vec2 piece[2] = {spine[i], spine[i + 1]};
        canvas.StrokePolyline(piece, 0.11f * (1 - a) + 0.025f, ivory);
    }
    // Discs of half the stroke's width cover the corners between the pieces and round off both
    // ends.
    for (int i = 0; i <= kSteps; ++i)
        canvas.FillCircle(spine[i], (0.11f * (1 - static_cast<float>(i) / kSteps) + 0.025f) * 0.5f, ivory);
    canvas.StrokePolyline(std::span<const Vec2>(spine, 8), 0.02f, Faded(Lighter(style.horn, 0.6f), 0.8f));
    // The small horn on the other side of her head.
    const Vec2 small[4] = {{-0.36f, 1.22f}, {-0.52f, 1.5f}, {-0.44f, 1.53f}, {-0.22f, 1.3f}};
    canvas.FillPolygon(small, ivory);
}

void DrawFace(Canvas& canvas, const GirlPose& pose, const ArtStyle& style) {
    const Color line = Darker(style.hair, 0.3f);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye{0.14f + side * 0.17f, 0.98f};
        // The eyes are either open or shut: anything up to 0.5 counts as shut, which the kept head
        // picture relies on when it keys only this one choice.
        if (pose.eyesOpen > 0.5f) {
            canvas.FillEllipse(eye, {0.06f, 0.075f}, style.pupil);
            canvas.FillCircle(eye + Vec2{0.02f, 0.03f}, 0.022f, {1, 1, 1, 1});
        } else {
            // Sleeping: a soft downward curve with lashes.
            const Vec2 lid[3] = {eye + Vec2{-0.07f, 0.01f}, eye + Vec2{0, -0.035f}, eye + Vec2{0.07f, 0.01f}};
            canvas.StrokePolyline(lid, 0.022f, line);
        }
        canvas.FillEllipse({0.14f + side * 0.26f, 0.86f}, {0.07f, 0.04f}, style.cheek);
    }
    const float s = pose.smile;
    // The corners and the middle move in opposite directions. A smile of 1 puts the corners at
    // 0.82 and the middle at 0.765; at -0.5 they are at 0.79 and 0.8175, which turns the mouth
    // down.
    const Vec2 mouth[3] = {{0.08f, 0.8f + 0.02f * s}, {0.14f, 0.8f - 0.035f * s}, {0.2f, 0.8f + 0.02f * s}};
    canvas.StrokePolyline(mouth, 0.02f, Darker(style.cheek, 0.4f));
}

void DrawHead(Canvas& canvas, const GirlPose& pose, const ArtStyle& style) {
    // Turns the head about the neck at (0.1, 0.75): the pivot is moved to the origin, turned, and
    // moved back.
    canvas.PushTransform(Matrix2D::Translate({0.1f, 0.75f}) * Matrix2D::Rotate(pose.headTilt) *
                         Matrix2D::Translate({-0.1f, -0.75f}));
    // Drawn before the hair, which then covers the horn's root.
    DrawHorn(canvas, style);
    // Hair behind, face, fringe in front.
    canvas.FillEllipse({0.02f, 0.98f}, {0.5f, 0.47f}, style.hair);
    canvas.FillEllipse({-0.28f, 0.7f}, {0.2f, 0.32f}, style.hair, -15);
    canvas.FillCircle({0.14f, 0.93f}, 0.36f, style.skin);
    const Vec2 fringe[6] = {{-0.3f, 1.0f}, {-0.15f, 1.32f}, {0.2f, 1.36f}, {0.5f, 1.12f}, {0.3f, 1.14f}, {0.0f, 1.08f}};
    canvas.FillPolygon(fringe, style.hair);
    canvas.FillEllipse({0.02f, 1.25f}, {0.16f, 0.05f}, Faded(Lighter(style.hair, 0.4f), 0.7f), 10);
    DrawFace(canvas, pose, style);
    canvas.PopTransform();
}

void DrawBody(Canvas& canvas, const GirlPose& pose, const ArtStyle& style) {
    // Her dress and the blanket over her knees.
    const Vec2 dress[6] = {{-0.5f, 0.05f}, {-0.38f, 0.5f}, {-0.1f, 0.66f},
                           {0.32f, 0.62f}, {0.5f, 0.3f},   {0.55f, 0.05f}};
    canvas.FillPolygon(dress, style.dress);
    canvas.FillEllipse({0.05f, 0.16f}, {0.72f, 0.22f}, style.blanket);
    canvas.FillEllipse({0.0f, 0.22f}, {0.6f, 0.12f}, Lighter(style.blanket, 0.18f));
    for (int i = 0; i < 4; ++i) {
        canvas.FillCircle({-0.45f + 0.3f * static_cast<float>(i), 0.13f}, 0.035f, Faded(style.starLight, 0.8f));
    }
    // The arm raised to the right: the hand is where the seeds jump in.
    const float reach = pose.arm;
    const Vec2 shoulder{0.3f, 0.56f};
    // From (0.78, 1.12) at rest to (1.13, 0.87) when fully thrown.
    const Vec2 hand{0.78f + 0.35f * reach, 1.12f - 0.25f * reach};
    const Vec2 elbow{0.62f + 0.1f * reach, 0.68f};
    const Vec2 arm[3] = {shoulder, elbow, hand};
    canvas.StrokePolyline(arm, 0.13f, Darker(style.dress, 0.08f));
    canvas.FillCircle(hand, 0.1f, style.skin);
    canvas.FillEllipse(hand + Vec2{-0.06f, 0.07f}, {0.035f, 0.06f}, Darker(style.skin, 0.05f), 20);
    // The other hand rests on the blanket.
    canvas.FillEllipse({-0.22f, 0.3f}, {0.11f, 0.08f}, style.skin);
}

// Little "z"s drift up while she sleeps.
void DrawSleepyZs(Canvas& canvas, float time, const ArtStyle& style) {
    for (int i = 0; i < 2; ++i) {
        // Each "z" takes 4 seconds to rise and the second runs half a cycle apart: at time 1 they
        // are at 0.25 and 0.75.
        const float u = std::fmod(time * 0.25f + static_cast<float>(i) * 0.5f, 1.0f);
        canvas.DrawText("z", {-0.55f - 0.25f * u, 1.3f + 0.6f * u}, 0.22f + 0.12f * u,
                        Faded(style.text, 0.7f * Pulse(u)));
    }
}

// The story's flowers along the horn's curve, in the head's space.
void DrawStoryHornFlowers(Canvas& canvas, std::span<const Color> flowers, float bloom, float time,
                          const ArtStyle& style) {
    const std::size_t n = flowers.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Spreads the flowers from 0.15 to 0.95 along the horn. The max keeps a single flower from
        // dividing by zero and leaves it at 0.15.
        const float a = 0.15f + 0.8f * static_cast<float>(i) / static_cast<float>(std::max<std::size_t>(1, n - 1));
        const Vec2 at{0.2f + 0.9f * a, 1.4f + 0.5f * std::sin(a * 3.0f) + 0.04f};
        // Flowers open one after another from the root. With three of them and a bloom of 0.5 they
        // are open by 0.8, 0.6 and 0.4; at a bloom of 1 each one reaches 1, whatever their number.
        const float open = platform::Clamp01(bloom * 1.6f - static_cast<float>(i) * 0.6f / static_cast<float>(n));
        if (open <= 0.05f) {
            canvas.FillEllipse(at, {0.05f, 0.075f}, Mix(style.leaf, style.dress, 0.45f));
            continue;
        }
        DrawGlow(canvas, at, 0.3f * open, Faded(flowers[i], 0.35f));
        DrawFlower(canvas, at, 0.15f * OutBack(open), 5, Lighter(flowers[i], 0.2f), style.petalCentre,
                   8.0f * std::sin(time * 1.5f + static_cast<float>(i)));
    }
}

}  // namespace

void DrawGirlAsleep(Canvas& canvas, float time, float smile, std::span<const Color> flowers, float bloom) {
    const ArtStyle& style = ArtStyle::Get();
    // There is no animator here, so the eye flags are skipped, and one time drives both clocks.
    GirlPose pose = PoseOf(nullptr, time, time);
    pose.smile = smile;
    DrawGlow(canvas, {0.1f, 0.8f}, 1.7f, Faded(style.skyGlow, 2.5f));
    DrawCloud(canvas, time);
    canvas.PushTransform(Matrix2D::Translate({0, 0.08f + pose.lift}));
    DrawBody(canvas, pose, style);
    DrawHead(canvas, pose, style);
    // DrawHead has already popped its own tilt, so the same turn is pushed again to keep the
    // flowers on the horn.
    canvas.PushTransform(Matrix2D::Translate({0.1f, 0.75f}) * Matrix2D::Rotate(pose.headTilt) *
                         Matrix2D::Translate({-0.1f, -0.75f}));
    DrawStoryHornFlowers(canvas, flowers, bloom, time, style);
    canvas.PopTransform();
    DrawSleepyZs(canvas, time, style);
    canvas.PopTransform();
}

GirlArt::GirlArt() { sortingLayer = kLayerScenery; }

void GirlArt::Awake() { girl_ = gameObject()->GetComponent<TAMO>(); }

void GirlArt::Draw(platform::Canvas& canvas) {
    if (girl_ == nullptr) return;
    const platform::Animator* anim = girl_->_Anim;
    if (!alwaysShown_ && InState(anim, "Hidden")) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(world().clock().time);
    // Her breathing, her cloud's sway and the drifting "z"s are slow: they step with the
    // ambient clock; what she does (a throw, a cheer) keeps the frame's own time.
    const float ambient = AmbientTime(world());
    GirlPose pose = PoseOf(anim, time, ambient);
    // Applied after PoseOf, so it also wins over eyesTempClose.
    if (wakened_) {
        pose.eyesOpen = 1;
        pose.smile = 1;
    }

    canvas.PushAlpha(pose.alpha);
    DrawGlow(canvas, {0.1f, 0.8f}, 1.7f, Faded(style.skyGlow, 2.5f));
    // Kept pictures: the cloud's slow sway in thirty steps, the body by her arm, the head by
    // her eyes and smile (the tilt turns the picture).
    const float sway = Stepped(std::fmod(ambient * 0.8f, 2 * kPi), 2 * kPi / 30);
    canvas.DrawKept(platform::PictureKey(0xc10d6).AddStep(sway, 2 * kPi / 30).value(), {-1.6f, -0.55f}, {1.6f, 0.75f},
                    [&](Canvas& c) { DrawCloud(c, sway / 0.8f); });
    canvas.PushTransform(Matrix2D::Translate({0, 0.08f + pose.lift}) * Matrix2D::Rotate(pose.lean) *
                         Matrix2D::Scale({pose.scale, pose.scale}));
    // The painters get the rounded values and not the exact ones, so a kept picture matches its
    // key whichever frame happened to paint it.
    GirlPose stepped = pose;
    stepped.arm = Stepped(pose.arm, 0.05f);
    stepped.smile = Stepped(pose.smile, 0.1f);
    stepped.eyesOpen = pose.eyesOpen > 0.5f ? 1.0f : 0.0f;
    // The box has to hold the arm in all its positions: the thrown hand reaches x = 1.23 and the
    // resting one y = 1.22, both inside 1.3.
    canvas.DrawKept(platform::PictureKey(0xb0d7).AddStep(stepped.arm, 0.05f).value(), {-0.8f, -0.1f}, {1.3f, 1.3f},
                    [&](Canvas& c) { DrawBody(c, stepped, style); });
    const Matrix2D tilt =
        Matrix2D::Translate({0.1f, 0.75f}) * Matrix2D::Rotate(pose.headTilt) * Matrix2D::Translate({-0.1f, -0.75f});
    canvas.PushTransform(tilt);
    // The tilt is already on the canvas. Left in the pose, it would be painted into the picture
    // and applied twice.
    stepped.headTilt = 0;
    // The key carries the smile and the eyes, the two values DrawFace reads. The box leaves room
    // for the horn, which peaks near y = 1.94 with its thickness.
    canvas.DrawKept(platform::PictureKey(0x4ead).AddStep(stepped.smile, 0.1f).AddInt(stepped.eyesOpen > 0.5f).value(),
                    {-0.65f, 0.3f}, {1.2f, 2.0f}, [&](Canvas& c) { DrawHead(c, stepped, style); });
    canvas.PopTransform();
    if (pose.cheering) {
        for (int i = 0; i < 4; ++i) {
            // Four sparkles a quarter turn apart circle her head on a flattened ring.
            const float a = time * 2 + static_cast<float>(i) * kPi * 0.5f;
            DrawSparkle(canvas, {0.1f + std::cos(a) * 0.9f, 1.0f + std::sin(a) * 0.7f}, 0.12f, style.gold);
        }
    } else if (pose.eyesOpen < 0.5f && !pose.sad) {
        // A lost game also leaves her eyes shut, but she is sad then and not asleep, so no "z"
        // rises.
        DrawSleepyZs(canvas, ambient, style);
    }
    canvas.PopTransform();
    canvas.PopAlpha();
}

HornFlowerArt::HornFlowerArt() {
    sortingLayer = kLayerScenery;
    orderInLayer = 5;
}

void HornFlowerArt::Awake() {
    flower_ = gameObject()->GetComponent<Flower>();
    // May stay null for a flower with no girl above it; Draw then shows it at full alpha.
    girl_ = gameObject()->GetComponentInParent<TAMO>();
}

void HornFlowerArt::Draw(platform::Canvas& canvas) {
    if (flower_ == nullptr) return;
    const float time = static_cast<float>(world().clock().time);
    const platform::Animator* girl = girl_ != nullptr ? girl_->_Anim : nullptr;
    if (InState(girl, "Hidden")) return;
    // Works out her whole pose for its alpha alone, so the flower fades in and out exactly as she
    // does.
    canvas.PushAlpha(girl != nullptr ? PoseOf(girl, time, AmbientTime(world())).alpha : 1);
    DrawOnHorn(canvas, time);
    canvas.PopAlpha();
}

void HornFlowerArt::DrawOnHorn(platform::Canvas& canvas, float time) {
    const ArtStyle& style = ArtStyle::Get();
    const platform::Animator* anim = flower_->_Anim;
    const int colour = flower_->FlowerTypeSpriteImage;
    const bool falling = InState(anim, "Fall");
    // A falling flower is drawn open even when blossomShown is already off, otherwise it would
    // turn into a bud in mid-air.
    if (!flower_->blossomShown && !falling) {
        // A closed bud on the horn.
        canvas.FillEllipse({0, 0.02f}, {0.05f, 0.075f}, Mix(style.leaf, style.dress, 0.45f));
        canvas.FillEllipse({0, -0.04f}, {0.05f, 0.025f}, style.leaf);
        return;
    }
    // Only colours 0 to 3 have a seed colour; any other value falls back to the colour of her
    // dress.
    const Color petal =
        colour >= 0 && colour < 4 ? Lighter(SeedColour(world().Get<ColourSight>(), colour), 0.2f) : style.dress;
    // The flower's place shifts the phase, so neighbours on the horn don't sway in step.
    float scale = 1, turn = 8.0f * std::sin(AmbientTime(world()) * 1.5f + transform().localPosition.x * 5);
    // The max keeps the scale from going negative, which would draw the flower mirrored.
    if (InState(anim, "Blossom")) scale = std::max(0.0f, OutBack(StateProgress(anim, 0)));
    // Replaces the sway with a steady spin, one turn in 2.25 seconds, on the frame's time so that
    // it stays smooth.
    if (falling) turn = time * 160.0f;
    canvas.PushTransform(Matrix2D::Scale({scale, scale}));
    DrawFlower(canvas, {0, 0}, 0.15f, 5, petal, style.petalCentre, turn);
    canvas.PopTransform();
}

}  // namespace art
