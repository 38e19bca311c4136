/*
 * Draws a flower whose petals count down the moves, posed by the animator's current state. DrawAt
 * starts from resting values for scale, turn, alpha, glow and offset, lets at most one state
 * branch change them, and then paints glow, flower and sparkles through one shared path.
 */
#include "art/FlowerStarArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "platform/anim/Animator.h"
#include "platform/scene/World.h"
#include "round/FlowerStar.h"

namespace art {

using platform::Matrix2D;

// No moves give 5 petals, 2 give 3, and 5 or more give none.
int FlowerStarArt::PetalsLeft(int moves) { return std::clamp(5 - moves, 0, 5); }

FlowerStarArt::FlowerStarArt() { sortingLayer = kLayerOverSeeds; }

void FlowerStarArt::DrawAt(platform::Canvas& canvas) {
    const FlowerStar* s = star;
    if (s == nullptr) return;
    const platform::Animator* anim = s->_Anim;
    // Leaving here, before anything is pushed, keeps the canvas stacks balanced.
    if (anim == nullptr || InState(anim, "Hidden")) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(world().clock().time);
    const float t = StateProgress(anim, 0);
    // A sprite number outside 0..3 has no seed colour and falls back to gold.
    const Color petal = s->flowerSprites >= 0 && s->flowerSprites < 4
                            ? Lighter(SeedColour(world().Get<ColourSight>(), s->flowerSprites), 0.25f)
                            : style.gold;
    int petals = PetalsLeft(s->moveCount);
    float scale = 1, turn = 10.0f * std::sin(AmbientTime(world()) * 1.7f), alpha = 1, glow = 0;
    Vec2 offset{0, 0};
    if (InState(anim, "Spawn")) {
        scale = std::max(0.0f, OutBack(t));
        turn += 180.0f * (1 - t);
    } else if (InState(anim, "RemovePetal")) {
        // The petal just lost falls and fades beside the flower.
        petals = PetalsLeft(std::max(0, s->moveCount - 1));
        // With two moves made, the flower had 4 petals before the last one. The highest, index 3,
        // falls from 90 + 3 * 72 = 306 degrees, and 3 remain.
        const float a = (90.0f + 72.0f * static_cast<float>(std::max(0, petals - 1))) * platform::kDegToRad;
        const Vec2 from{std::cos(a) * 0.1f, std::sin(a) * 0.1f};
        canvas.FillEllipse(from + Vec2{0.1f * t, -0.35f * t * t}, {0.09f, 0.055f}, Faded(petal, 1 - t), 200 * t);
        petals = std::max(0, petals - 1);
    } else if (InState(anim, "Achieved")) {
        glow = 0.8f + 0.2f * std::sin(time * 6);
        turn = time * 90.0f;
        scale = 1.1f;
    } else if (InState(anim, "Failed")) {
        offset.y = -0.3f * t * t;
        turn = -40.0f * t;
        alpha = 1 - t;
    } else if (InState(anim, "Exit")) {
        scale = 1 - t;
    }
    // The max only ever raises the glow, so an achieved flower keeps its stronger light.
    if (anim->GetBool("inSwipe")) glow = std::max(glow, 0.7f);
    const float radius = 0.2f;
    canvas.PushAlpha(alpha);
    canvas.PushTransform(Matrix2D::Translate(offset) * Matrix2D::Scale({scale, scale}));
    if (glow > 0) DrawGlow(canvas, {0, 0}, radius * 2.6f, Faded(style.gold, 0.6f * glow));
    DrawFlower(canvas, {0, 0}, radius, petals, petal, style.petalCentre, turn, 0.18f);
    if (InState(anim, "Achieved")) {
        for (int i = 0; i < 3; ++i) {
            // The step of 2.1 radians is about a third of a circle, which spaces the three
            // sparkles evenly.
            const float a = time * 2.5f + static_cast<float>(i) * 2.1f;
            DrawSparkle(canvas, {std::cos(a) * radius * 1.7f, std::sin(a) * radius * 1.7f}, 0.07f, style.starLight);
        }
    }
    canvas.PopTransform();
    canvas.PopAlpha();
}

}  // namespace art
