/*
 * Draws a goal statue from the GoalCounter on the same object, which Awake looks up. Each draw
 * reads the counter and its animator and changes neither. The animator's state sets the rise and
 * fade of the whole statue, and its flags set the eyes, the pulse and the ice. Painting goes from
 * back to front: glow, pedestal, creature with its crown, ice, then a tick or the remaining count.
 */
#include "art/StatueArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/GoalCounter.h"

namespace art {

using platform::Matrix2D;

namespace {

void DrawPedestal(Canvas& canvas, Color tint, const ArtStyle& style) {
    // Mostly stone, with 12 percent of the statue's colour so each pedestal hints at its own.
    const Color stone = Mix(style.statueStone, tint, 0.12f);
    canvas.FillEllipse({0, -0.5f}, {0.55f, 0.1f}, {0.05f, 0.02f, 0.12f, 0.3f});
    const Vec2 base[4] = {{-0.46f, -0.5f}, {0.46f, -0.5f}, {0.36f, -0.18f}, {-0.36f, -0.18f}};
    canvas.FillPolygon(base, Darker(stone, 0.25f));
    // The ledge and the foot slab come after the block, so they cover its top and bottom edges.
    canvas.FillRoundedRect({0, -0.16f}, {0.84f, 0.12f}, 0.05f, stone);
    canvas.FillRoundedRect({0, -0.47f}, {0.98f, 0.1f}, 0.04f, Darker(stone, 0.1f));
    // Carved lines on its face.
    const Vec2 groove[2] = {{-0.22f, -0.34f}, {0.22f, -0.34f}};
    canvas.StrokePolyline(groove, 0.025f, Faded(Lighter(stone, 0.4f), 0.6f));
}

void DrawTick(Canvas& canvas, Vec2 at, float size, const ArtStyle& style) {
    canvas.FillCircle(at, size, Darker(style.correct, 0.35f));
    // The smaller disc leaves a dark rim 0.14 of the size wide.
    canvas.FillCircle(at, size * 0.86f, style.correct);
    const Vec2 tick[3] = {{at.x - size * 0.45f, at.y},
                          {at.x - size * 0.1f, at.y - size * 0.35f},
                          {at.x + size * 0.5f, at.y + size * 0.38f}};
    canvas.StrokePolyline(tick, size * 0.22f, {1, 1, 1, 1});
}

}  // namespace

StatueArt::StatueArt() { sortingLayer = kLayerScenery; }

void StatueArt::Awake() { statue_ = gameObject()->GetComponent<GoalCounter>(); }

void StatueArt::Draw(platform::Canvas& canvas) {
    const GoalCounter* g = statue_;
    if (g == nullptr) return;
    const platform::Animator* anim = g->_AnimNew;
    // Without an animator there is no state to show, so the statue stays undrawn just as when
    // hidden.
    if (anim == nullptr || InState(anim, "Hidden")) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(world().clock().time);
    const float t = StateProgress(anim, 0);
    // Keeps the index within the four colours; a counter holding -1 is drawn as colour 0.
    const int colour = std::clamp(g->colour, 0, 3);
    const ColourSight& sight = world().Get<ColourSight>();
    const Color body = SeedColour(sight, colour);

    float rise = 0, alpha = 1, scale = 1;
    if (InState(anim, "Intro")) {
        // Starts 0.6 below its place and, as OutBack overshoots, rises slightly above it before
        // settling. It is opaque from halfway.
        rise = -0.6f * (1 - OutBack(t));
        alpha = platform::Clamp01(t * 2);
    } else if (InState(anim, "Exit")) {
        // Sinks slowly at first: halfway through it is 0.125 down and half faded.
        rise = -0.5f * t * t;
        alpha = 1 - t;
    }
    // Either sign is enough, so the finished look holds even when the animator is in another
    // state.
    const bool complete = InState(anim, "Complete") || g->colorComplete;
    const bool frozen = anim->GetBool("inIce");
    // The absolute value keeps the scale between 1 and 1.1, so the statue only swells and never
    // shrinks.
    if (anim->GetBool("scoreIncrease")) scale = 1 + 0.1f * std::fabs(std::sin(time * 18));

    canvas.PushAlpha(alpha);
    canvas.PushTransform(Matrix2D::Translate({0, rise}));
    if (complete)
        DrawGlow(canvas, {0, 0.3f}, 1.0f,
                 Faded(Lighter(body, 0.4f), 0.45f + 0.15f * std::sin(AmbientTime(world()) * 3)));
    DrawPedestal(canvas, body, style);

    CreatureLook look;
    // Until the goal is met the colour is dulled with 35 percent stone; a finished statue is
    // brighter than its plain colour.
    look.body = complete ? Lighter(body, 0.1f) : Mix(body, style.statueStone, 0.35f);
    look.radius = 0.4f;
    look.shadow = false;
    // The `||` binds before the `?`, so the eyes are open when the flag is set or the goal is
    // complete.
    look.eyeOpen = anim->GetBool("eyesOpen") || complete ? 1.0f : 0.0f;
    look.smile = complete ? 1.0f : 0.3f;
    look.wideEyes = anim->GetBool("eyesOpen");
    look.look = {0, 0.4f};
    // The pulse wraps only the creature, its crown and its colour mark. The pedestal, ice and
    // count keep their size.
    canvas.PushTransform(Matrix2D::Translate({0, 0.26f}) * Matrix2D::Scale({scale, scale}));
    DrawCreature(canvas, {0, 0}, look);
    // A stone crown marks it as a guardian, not a seed.
    const Vec2 crown[7] = {{-0.22f, 0.3f}, {-0.2f, 0.5f}, {-0.1f, 0.38f}, {0, 0.54f},
                           {0.1f, 0.38f},  {0.2f, 0.5f},  {0.22f, 0.3f}};
    canvas.FillPolygon(crown, complete ? style.gold : Lighter(style.statueStone, 0.2f));
    if (sight.marks) DrawColourMark(canvas, colour, {0.27f, -0.22f}, 0.15f);
    canvas.PopTransform();
    if (frozen) DrawIceBlock(canvas, {0, 0.12f}, 1.0f, 1, 0.9f, static_cast<float>(colour));

    if (complete) {
        // The tick takes the count's place on the pedestal, so a completed goal shows no number.
        DrawTick(canvas, {0, -0.33f}, 0.17f, style);
    } else if (g->goalTextShown && !g->goalText.empty()) {
        // A pill wide enough for the count, on the pedestal's face.
        const float size = InterfaceTextSize(world(), style.statueCountText);
        // Padding of 0.16 is added to the text, with a floor for short counts: text 0.2 wide gives
        // 0.42, text 0.5 wide gives 0.66.
        const float width = std::max(0.42f, Canvas::MeasureText(g->goalText, size).x + 0.16f);
        // The darker pill is 0.05 larger each way, which leaves a thin even rim round the lighter
        // one.
        canvas.FillRoundedRect({0, -0.33f}, {width + 0.05f, 0.41f}, 0.2f, Darker(body, 0.4f));
        canvas.FillRoundedRect({0, -0.33f}, {width, 0.36f}, 0.18f, Darker(body, 0.05f));
        DrawShadowText(canvas, g->goalText, {0, -0.34f}, size, style.text, style.textShadow);
    }
    canvas.PopTransform();
    canvas.PopAlpha();
}

}  // namespace art
