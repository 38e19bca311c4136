/*
 * Draws a bubble round the local origin, choosing its look from the animator of the linked
 * BubbleLogic: a burst in "Pop", else a whole bubble that wobbles.
 */
#include "art/BubbleArt.h"

#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "board/BoardParticles.h"
#include "board/BoardTunables.h"
#include "board/BubbleLogic.h"
#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace art {

BubbleArt::BubbleArt() { sortingLayer = kLayerOverSeeds; }

void BubbleArt::DrawAt(platform::Canvas& canvas) {
    if (bubble == nullptr) return;
    const float radius = BoardTunables::Get().cellSize * 0.5f;
    const float time = static_cast<float>(world().clock().time);
    const platform::Animator* anim = bubble->_Anim;
    if (InState(anim, "Pop")) {
        const float t = StateProgress(anim, 0);
        // Halfway through, at t = 0.5, the skin is 1.25 radii wide and half faded, while the
        // droplets stand at 1.6 radii, clear of it.
        DrawBubble(canvas, {0, 0}, radius * (1 + 0.5f * t), 0, 1 - t);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * platform::kPi / 4.0f;
            const float d = radius * (1.0f + 1.2f * t);
            canvas.FillCircle({std::cos(a) * d, std::sin(a) * d}, radius * 0.1f * (1 - t), {0.9f, 0.97f, 1, 1 - t});
        }
        return;
    }
    // Floating swings wider and follows the unstepped clock.
    const bool floating = InState(anim, "Floating");
    // Resting, it wobbles slowly, in ambient steps.
    const float wobble = floating ? 0.07f * std::sin(time * 5.0f) : 0.04f * std::sin(AmbientTime(world()) * 2.6f);
    DrawBubble(canvas, {0, 0}, radius, wobble, 0.95f);
}

}  // namespace art
