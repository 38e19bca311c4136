/*
 * Paints the cursor's frame around the origin, taking its look from the cursor's animator at each
 * draw. The animator's state and progress are first turned into a scale, alpha, shake, flash and
 * ring, and the painting below works from those numbers and the swiping flag. Layers go from back
 * to front: glow, fill, rim, brackets, sparkles, ring.
 */
#include "art/CursorArt.h"

#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "board/BoardTunables.h"
#include "input/CursorCell.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace art {

using platform::Matrix2D;

namespace {

// One corner bracket of the frame: an L whose arms run along the frame's sides.
void DrawBracket(Canvas& canvas, Vec2 corner, Vec2 inwards, float arm, float width, Color colour) {
    const Vec2 points[3] = {{corner.x, corner.y + inwards.y * arm}, corner, {corner.x + inwards.x * arm, corner.y}};
    canvas.StrokePolyline(points, width, colour);
}

// A side is two halves long and its two arms cover 1.44 of them, so a gap of 0.56 halves stays
// open in the middle.
void DrawFrame(Canvas& canvas, float half, float width, Color colour) {
    const float arm = half * 0.72f;
    for (const Vec2 sign : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
        DrawBracket(canvas, {sign.x * half, sign.y * half}, {-sign.x, -sign.y}, arm, width, colour);
    }
}

}  // namespace

CursorArt::CursorArt() { sortingLayer = kLayerLine; }

void CursorArt::Awake() { cursor_ = gameObject()->GetComponent<CursorCell>(); }

void CursorArt::Draw(platform::Canvas& canvas) {
    if (cursor_ == nullptr) return;
    const platform::Animator* anim = cursor_->animator();
    if (anim == nullptr || InState(anim, "Hidden")) return;
    const ArtStyle& style = ArtStyle::Get();
    const float cell = BoardTunables::Get().cellSize;
    const float time = static_cast<float>(world().clock().time);
    const float t = StateProgress(anim, 0);
    const bool swiping = InState(anim, "Swiping");

    float scale = 1 + 0.035f * std::sin(time * 4.2f);
    float alpha = 1, shake = 0, flash = 0, ring = -1;
    if (InState(anim, "Show")) {
        // OutBack runs past 1 before it settles, so the frame pops a little too large; the floor
        // at zero keeps it from turning inside out.
        scale *= std::max(0.0f, OutBack(t));
        alpha = platform::Clamp01(t * 2);
    } else if (InState(anim, "Hide")) {
        scale *= 1 + 0.2f * t;
        alpha = 1 - t;
    } else if (InState(anim, "MoveFailed")) {
        // Six half turns of the sine give three swings to and fro, and (1 - t) lets them die away
        // so the frame ends at rest.
        shake = 0.06f * cell * std::sin(t * platform::kPi * 6) * (1 - t);
    } else if (InState(anim, "SwipeFailed")) {
        shake = 0.08f * cell * std::sin(t * platform::kPi * 6) * (1 - t);
        flash = 1 - t;
    } else if (InState(anim, "CellTap")) {
        scale *= 1 - 0.1f * Pulse(t);
        ring = t;
    }

    const Color gold = swiping ? Lighter(style.gold, 0.35f) : style.gold;
    const Color frame = Faded(Mix(gold, style.wrong, flash), alpha);
    // With a cell of 1 and a scale of 1 the half is 0.6, so the frame stands 0.1 outside the cell
    // on each side.
    const float half = cell * 0.6f * scale;
    canvas.PushTransform(Matrix2D::Translate({shake, 0}));
    // A soft light on the cell, then the brackets over a dark edge so they read on any seed.
    DrawGlow(canvas, {0, 0}, cell * (swiping ? 1.05f : 0.9f), Faded(gold, (swiping ? 0.45f : 0.32f) * alpha));
    canvas.FillRoundedRect({0, 0}, {half * 1.9f, half * 1.9f}, cell * 0.2f, Faded(gold, 0.1f * alpha));
    canvas.StrokeRoundedRect({0, 0}, {half * 2, half * 2}, cell * 0.22f, cell * 0.035f, Faded(gold, 0.45f * alpha));
    // The same frame three times, each thinner than the last: the wide dark one must come first or
    // it would cover the coloured one and the white core.
    DrawFrame(canvas, half, cell * 0.17f, Faded(style.textShadow, 0.75f * alpha));
    DrawFrame(canvas, half, cell * 0.11f, frame);
    DrawFrame(canvas, half, cell * 0.035f, Faded({1, 1, 1, 1}, 0.9f * alpha));
    if (swiping) {
        for (const Vec2 sign : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{-1, 1}, Vec2{1, 1}}) {
            // The sign terms give each corner its own phase, so the four do not twinkle in step.
            const float twinkle = 0.5f + 0.5f * std::sin(time * 7 + sign.x * 1.3f + sign.y * 2.1f);
            DrawSparkle(canvas, {sign.x * half, sign.y * half}, cell * (0.1f + 0.06f * twinkle),
                        Faded({1, 1, 0.9f, 1}, alpha));
        }
    }
    if (ring >= 0) {
        // The ring grows from 0.9 to 1.5 halves and fades out on the way; a negative `ring` means
        // no tap is playing.
        canvas.StrokeCircle({0, 0}, half * (0.9f + 0.6f * ring), cell * 0.04f, Faded(gold, (1 - ring) * alpha));
    }
    canvas.PopTransform();
}

}  // namespace art
