#include "art/EffectsArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/BackgroundArt.h"
#include "art/MapView.h"
#include "art/TutorialArt.h"
#include "board/GridCell.h"
#include "board/XManager.h"
#include "effects/DullScreen.h"
#include "effects/DynamicBackground.h"
#include "effects/VignetteController.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureKey.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/UITargetShape.h"

namespace art {

using platform::Canvas;
using platform::Color;
using platform::kPi;
using platform::Vec2;

namespace {

constexpr int kSegments = 48;
const Color kDusk{0.05f, 0.02f, 0.13f, 1};

Vec2 OnEllipse(Vec2 centre, Vec2 radii, int i) {
    const float a = 2 * kPi * static_cast<float>(i) / kSegments;
    return {centre.x + radii.x * std::cos(a), centre.y + radii.y * std::sin(a)};
}

// The radius of a circle about `centre` that holds the whole view.
float ReachPastView(const ViewRect& view, Vec2 centre) {
    const float dx = std::max(std::fabs(view.min.x - centre.x), std::fabs(view.max.x - centre.x));
    const float dy = std::max(std::fabs(view.min.y - centre.y), std::fabs(view.max.y - centre.y));
    return std::hypot(dx, dy) * 1.05f;
}

// Bands between rings of the same ellipse family: ring k at radii × scales[k] with alphas[k];
// with `lastPastView` the last ring is a circle beyond the view's corners, so the colour covers
// the whole view.
void FillRings(Canvas& canvas, const ViewRect& view, Vec2 centre, Vec2 radii, const std::vector<float>& scales,
               const std::vector<float>& alphas, Color colour, bool lastPastView) {
    std::vector<Vec2> points;
    std::vector<Color> colours;
    const float reach = ReachPastView(view, centre);
    const auto ring = [&](std::size_t k, int i) {
        const bool past = lastPastView && k + 1 == scales.size();
        return OnEllipse(centre, past ? Vec2{reach, reach} : radii * scales[k], i);
    };
    for (std::size_t k = 0; k + 1 < scales.size(); ++k) {
        const Color inner = WithAlpha(colour, alphas[k]), outer = WithAlpha(colour, alphas[k + 1]);
        for (int i = 0; i < kSegments; ++i) {
            const Vec2 a = ring(k, i), b = ring(k, i + 1), c = ring(k + 1, i), d = ring(k + 1, i + 1);
            points.insert(points.end(), {a, b, c, b, d, c});
            colours.insert(colours.end(), {inner, inner, outer, inner, outer, outer});
        }
    }
    canvas.FillTriangles(points, colours);
}

// A clear pool of `radii` at `centre`, the rest of the view veiled with `alpha`.
void FillVeilWithPool(Canvas& canvas, const ViewRect& view, Vec2 centre, Vec2 radii, float alpha) {
    FillRings(canvas, view, centre, radii, {1.0f, 1.35f, 1.8f, 2.0f}, {0, alpha * 0.7f, alpha, alpha}, kDusk, true);
}

struct Pool {
    Vec2 centre;
    Vec2 radii;
};

Vec2 Flat(platform::Vec3 v) { return {v.x, v.y}; }

// The pool of each shadow, from where its part of the round is now.
bool PoolOf(platform::World& world, int shadow, Pool& pool) {
    switch (shadow) {
        case DullScreen::Board: {
            const XManager* board = world.FindObjectOfType<XManager>(true);
            if (board == nullptr) return false;
            Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
            for (const GridCell* cell : board->gridCell) {
                if (cell == nullptr || cell->background == nullptr) continue;
                const Vec2 p = Flat(cell->background->position());
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            if (!(hi.x >= lo.x)) return false;
            pool = {(lo + hi) * 0.5f, (hi - lo) * 0.5f * 1.25f + Vec2{0.9f, 0.9f}};
            return true;
        }
        case DullScreen::Statues: {
            const Goal* goal = world.FindObjectOfType<Goal>(true);
            if (goal == nullptr) return false;
            Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
            for (const GoalCounter* statue : goal->_Goals) {
                if (statue == nullptr) continue;
                const Vec2 p = Flat(statue->transform().position());
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            if (!(hi.x >= lo.x)) return false;
            pool = {(lo + hi) * 0.5f + Vec2{0, 0.4f}, (hi - lo) * 0.5f * 1.2f + Vec2{1.0f, 1.1f}};
            return true;
        }
        case DullScreen::Target: {
            const UITargetShape* target = world.FindObjectOfType<UITargetShape>(true);
            if (target == nullptr) return false;
            pool = {Flat(target->transform().position()), {1.2f, 1.2f}};
            return true;
        }
        case DullScreen::Launcher: {
            const XManager* board = world.FindObjectOfType<XManager>(true);
            if (board == nullptr || board->JumpToPos == nullptr) return false;
            pool = {Flat(board->JumpToPos->position()), {0.85f, 0.85f}};
            return true;
        }
        default: return false;
    }
}

}  // namespace

VignetteArt::VignetteArt() { sortingLayer = kLayerVeil; }

void VignetteArt::Awake() { vignette_ = gameObject()->GetComponent<VignetteController>(); }

void VignetteArt::Draw(Canvas& canvas) {
    if (vignette_ == nullptr) return;
    const float strength = std::clamp(vignette_->vignette.intensity, 0.0f, 1.0f);
    if (strength <= 0.005f) return;
    const ViewRect view = CameraView(world());
    canvas.PushWorldSpace();
    // Clear in the middle, a gentle dusk towards the edges, deepest in the corners.
    FillRings(canvas, view, view.centre(), view.size() * 0.5f, {0.55f, 0.85f, 1.1f, 1.45f},
              {0, strength * 0.35f, strength * 0.75f, strength}, kDusk, false);
    canvas.PopTransform();
}

DullScreenArt::DullScreenArt() { sortingLayer = kLayerVeil; }

void DullScreenArt::Awake() { dull_ = gameObject()->GetComponent<DullScreen>(); }

void DullScreenArt::Draw(Canvas& canvas) {
    if (dull_ == nullptr) return;
    const float dt = world().clock().deltaTime;
    const ViewRect view = CameraView(world());
    canvas.PushWorldSpace();
    for (int i = 0; i < DullScreen::kShadows; ++i) {
        const platform::GameObject* shadow = dull_->shadows[static_cast<std::size_t>(i)];
        float& shown = shown_[static_cast<std::size_t>(i)];
        shown = FadeTowards(shown, shadow != nullptr && shadow->activeSelf(), 3.0f, dt);
        Pool pool;
        if (shown > 0.01f && PoolOf(world(), i, pool))
            FillVeilWithPool(canvas, view, pool.centre, pool.radii, 0.55f * shown);
    }
    float& all = shown_.back();
    all = FadeTowards(all, dull_->AllDull != nullptr && dull_->AllDull->activeSelf(), 3.0f, dt);
    if (all > 0.01f) canvas.FillRoundedRect(view.centre(), view.size() * 1.02f, 0, WithAlpha(kDusk, 0.55f * all));
    canvas.PopTransform();
}

MoodRaysArt::MoodRaysArt() {
    sortingLayer = "Default";
    // Faint and turning a few degrees a second: it is drawn afresh in the slowest ambient steps,
    // about four times a second, which look the same.
    drawnWhenLookChanges = true;
}

std::uint64_t MoodRaysArt::LookKey() const {
    const bool shown = mood_ != nullptr && mood_->alpha > 0.005f && !ReadMap().showing;
    return platform::PictureKey(shown ? 1 : 0)
        .AddInt(mood_ != nullptr ? mood_->look : 0)
        .Add(static_cast<std::uint64_t>(AmbientStep(world(), kSlowAmbientSteps)))
        .value();
}

void MoodRaysArt::Awake() { mood_ = gameObject()->GetComponent<MoodRect>(); }

void MoodRaysArt::Draw(Canvas& canvas) {
    // The world map has its own scenery behind it.
    if (mood_ == nullptr || mood_->alpha <= 0.005f || ReadMap().showing) return;
    // Three soft tints of the dream: rose, lavender, sea-green.
    static const Color kTints[] = {{1.0f, 0.72f, 0.86f, 1}, {0.78f, 0.72f, 1.0f, 1}, {0.62f, 0.95f, 0.88f, 1}};
    const Color tint = kTints[static_cast<std::size_t>(std::abs(mood_->look)) % std::size(kTints)];
    const int rays = 7 + mood_->look % 3 * 2;
    const float reach = 26, spread = kPi / static_cast<float>(rays) * 0.5f;
    const Color core = WithAlpha(tint, 0.05f * mood_->alpha), clear = WithAlpha(tint, 0);
    std::vector<Vec2> points;
    std::vector<Color> colours;
    const auto at = [](float angle, float r) { return Vec2{std::cos(angle) * r, std::sin(angle) * r}; };
    for (int r = 0; r < rays; ++r) {
        const float a =
            2 * kPi * static_cast<float>(r) / static_cast<float>(rays) + 0.3f * static_cast<float>(mood_->look);
        // Brightest along its middle, fading to its sides, to its far end and to the hub, so
        // there is no hard edge and no bright point where the rays meet.
        const Vec2 centre{0, 0}, middle = at(a, reach * 0.45f), far = at(a, reach);
        const Vec2 left = at(a - spread, reach * 0.5f), right = at(a + spread, reach * 0.5f);
        const Color hub = WithAlpha(tint, core.a * 0.3f);
        points.insert(points.end(),
                      {centre, left, middle, centre, middle, right, left, far, middle, middle, far, right});
        colours.insert(colours.end(), {hub, clear, core, hub, core, clear, clear, clear, core, core, clear, clear});
    }
    canvas.FillTriangles(points, colours);
}

}  // namespace art
