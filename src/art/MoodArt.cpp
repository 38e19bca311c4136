/*
 * Draws the row of eight mushrooms at the foot of the view for the world behind the map. Each
 * MoodArt compares its mood's MoodID with the world ReadMap reports and draws nothing unless they
 * match. The progress animator's time decides how many are lit, the mushrooms' own animators how
 * far they have grown, and the mood's second animation layer how grey they are. Positions and
 * sizes follow the camera's view, so the row is laid out afresh with each draw.
 */
#include "art/MoodArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/BackgroundArt.h"
#include "art/MapView.h"
#include "art/WorldScenery.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/MoodBase.h"

namespace art {

using platform::Matrix2D;

namespace {

constexpr int kLevels = 8;

// How grown a mushroom is from its animation: 0 gone, 1 full.
float Grown(const platform::Animator* shroom) {
    // No animator counts as fully grown, so a mushroom without one still appears.
    if (shroom == nullptr) return 1;
    if (InState(shroom, "shroom-grow")) return std::max(0.0f, OutBack(StateProgress(shroom, 0)));
    if (InState(shroom, "shroom-exit")) return 1 - StateProgress(shroom, 0);
    if (InState(shroom, "shroom-gone")) return 0;
    return 1;
}

float GreyOf(const MoodBase& mood, bool unlocked) {
    if (!unlocked) return 1;
    // Checked before turnedToColour, so the change plays out even if that flag is already set. A
    // quarter of the way through, the grey is 0.75.
    if (mood._Anim != nullptr && InState(mood._Anim, "grey-to-colour", 1)) return 1 - StateProgress(mood._Anim, 1);
    return mood.turnedToColour || mood._Anim == nullptr || !InState(mood._Anim, "grey", 1) ? 0.0f : 1.0f;
}

void DrawShroom(Canvas& canvas, Vec2 foot, float size, float lean, Color cap, Color stem, Color glow, bool lit) {
    // The foot is the origin of the shape, so leaning and growing leave it planted where it
    // stands.
    canvas.PushTransform(Matrix2D::Translate(foot) * Matrix2D::Rotate(lean) * Matrix2D::Scale({size, size}));
    if (lit) DrawGlow(canvas, {0, 0.9f}, 1.5f, glow);
    canvas.FillRoundedRect({0, 0.4f}, {0.3f, 0.85f}, 0.13f, stem);
    canvas.FillEllipse({0, 0.84f}, {0.68f, 0.42f}, cap);
    canvas.FillEllipse({0, 0.72f}, {0.62f, 0.1f}, Darker(cap, 0.3f));
    if (lit) {
        canvas.FillCircle({-0.28f, 0.98f}, 0.08f, Faded({1, 1, 1, 1}, 0.85f));
        canvas.FillCircle({0.2f, 1.1f}, 0.07f, Faded({1, 1, 1, 1}, 0.85f));
    }
    canvas.PopTransform();
}

}  // namespace

MoodArt::MoodArt() {
    sortingLayer = kLayerSky;
    orderInLayer = -80;  // over the world's scenery, under the map
}

void MoodArt::Awake() { mood_ = gameObject()->GetComponent<MoodBase>(); }

void MoodArt::Draw(Canvas& canvas) {
    const MapView map = ReadMap();
    if (mood_ == nullptr || !map.showing || map.worldShown != mood_->MoodID) return;
    const float progress =
        mood_->_WorldProgressAnim != nullptr ? mood_->_WorldProgressAnim->CurrentNormalizedTime(0) : 0.0f;
    // Rounds to the nearest whole mushroom: a progress of 0.5 lights 4 and 0.3 lights 2, as 2.4
    // rounds down. The clamp holds the count within the row if the time runs outside 0..1.
    const int won = std::clamp(static_cast<int>(std::lround(progress * kLevels)), 0, kLevels);
    const std::vector<platform::Animator*> shrooms = mood_->Mushrooms();
    const WorldColours& c = ColoursOfWorld(mood_->MoodID);
    const float grey = GreyOf(*mood_, map.shownUnlocked);
    const ViewRect view = CameraView(world());
    const float unit = std::min(view.size().x, view.size().y) * 0.1f;
    const float time = AmbientTime(world());  // the mushrooms sway and glow slowly
    canvas.PushWorldSpace();
    for (int i = 0; i < kLevels; ++i) {
        // Four to each side, leaving the middle of the foot to the progress guide.
        const float side = i < kLevels / 2 ? 0.04f : 0.66f;
        // Before the small scatter, the left four stand from 0.0775 to 0.3025 of the view's width
        // and the right four from 0.6975 to 0.9225.
        const float u = side + 0.3f * (static_cast<float>(i % (kLevels / 2)) + 0.5f) / (kLevels / 2) +
                        0.02f * (Scatter(i, 71) - 0.5f);
        const Vec2 foot{view.min.x + view.size().x * u, view.min.y + unit * (0.15f + 0.35f * Scatter(i, 72))};
        const platform::Animator* anim =
            i < static_cast<int>(shrooms.size()) ? shrooms[static_cast<std::size_t>(i)] : nullptr;
        // Lit mushrooms fill from the left, so the right-hand group starts only with the fifth.
        const bool lit = i < won;
        const float grown = Grown(anim);
        if (grown <= 0) continue;
        const float size = unit * (lit ? 0.42f + 0.14f * Scatter(i, 73) : 0.16f) * grown;
        // Adding the index shifts the phase, so neighbours do not sway in step.
        const float lean = 0.08f * std::sin(time * 0.8f + static_cast<float>(i));
        const Color cap = Greyed(lit ? c.accent : Mix(c.near, c.accent, 0.25f), grey);
        const Color stem = Greyed(Mix(c.light, {1, 1, 1, 1}, 0.5f), grey);
        const float breathe = 0.28f + 0.1f * std::sin(time * 1.3f + static_cast<float>(i) * 0.9f);
        DrawShroom(canvas, foot, size, lean, cap, stem, Greyed(Faded(c.accent, breathe), grey), lit);
    }
    canvas.PopTransform();
}

}  // namespace art
