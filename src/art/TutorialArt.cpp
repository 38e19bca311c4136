/*
 * Draws the tutorial's guidance over the board: a dimming veil, pulsing cell frames, a
 * demonstration line and a pointing hand. The tutorial's own components decide what should be
 * visible, and the drawables here read those flags on each draw. The veil, frames and hand ease
 * towards their flags through FadeTowards, holding the current strength in shown_, while the
 * demonstration line appears and disappears at once. The veil and line work in world space; the
 * frames and hand are drawn around their own object's origin, so they follow that object.
 */
#include "art/TutorialArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/TutorialHighlight.h"
#include "round/tutorial/StarLine.h"
#include "round/tutorial/TutorialCellHighlight.h"
#include "round/tutorial/UITutorial.h"

namespace art {

using platform::Matrix2D;

namespace {

Vec2 Flat(platform::Vec3 p) { return {p.x, p.y}; }

// The hand is drawn in units where its finger is half a unit long.
constexpr float kHandScale = 1.35f;

// The step from one cell to the next, gap included, so veil squares of this size leave no bright
// strips between cells.
float CellPitch() {
    const BoardTunables& tunables = BoardTunables::Get();
    return tunables.cellSize + tunables.cellSpacing;
}

// Cells are matched by pointer. Null entries and highlights that are not shown are passed over, so
// a cell counts as lit only while its highlight is on.
bool IsHighlighted(const TutorialHighlight& tutorial, const GridCell* cell) {
    return std::any_of(tutorial.highlights.begin(), tutorial.highlights.end(),
                       [cell](const TutorialCellHighlight* h) { return h != nullptr && h->shown && h->cell == cell; });
}

// The point `along` (0..1) of the way through a polyline.
Vec2 PointAlong(const std::vector<Vec2>& points, float along) {
    // The first pass measures the whole line, the second walks it until the wanted distance falls
    // inside a piece. With pieces 3 and 1 long and along = 0.9, the target is 3.6, so the point
    // lies 0.6 into the second piece. The list must not be empty, because the fallback reads its
    // last point.
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
    float left = along * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float piece = (points[i] - points[i - 1]).Length();
        // Repeated points make a piece of zero length, which must be skipped to avoid dividing by
        // zero.
        if (left <= piece && piece > 0) return points[i - 1] + (points[i] - points[i - 1]) * (left / piece);
        left -= piece;
    }
    return points.back();
}

// The hand with its fingertip at the origin, pointing up and a little to the left.
void DrawHand(Canvas& canvas, float press, const ArtStyle& style) {
    const Color skin = style.skin;
    const Color outline = Darker(skin, 0.45f);
    const Color shade = Darker(skin, 0.12f);
    const Color sleeve = style.dress;
    // Scaling works about the origin, where the fingertip is, so a full press squeezes the hand to
    // 0.94 by 0.9 while the tip stays on its spot.
    canvas.PushTransform(Matrix2D::Rotate(-18) * Matrix2D::Scale({1 - 0.06f * press, 1 - 0.1f * press}));
    // The soft shadow it throws on the board.
    canvas.FillEllipse({0.16f, -0.5f}, {0.22f, 0.07f}, {0.05f, 0.02f, 0.12f, 0.25f});
    // Runs a shape twice, first enlarged in the outline colour, then at its true size in skin.
    // Sizes grow by twice the amount and radii by once, so the rim is 0.03 wide on every side: the
    // finger's 0.13 width becomes 0.19 and its corner radius 0.065 becomes 0.095.
    auto both = [&](auto draw) {
        draw(outline, 0.03f);
        draw(skin, 0.0f);
    };
    // Index finger, palm, three folded fingers and the thumb, each with its outline drawn first.
    both([&](Color c, float grow) {
        canvas.FillRoundedRect({0, -0.17f}, {0.13f + grow * 2, 0.36f + grow * 2}, 0.065f + grow, c);
    });
    // Drawn after the index finger so that the palm covers the finger's lower end and its outline
    // there.
    both([&](Color c, float grow) {
        canvas.FillRoundedRect({0.09f, -0.44f}, {0.34f + grow * 2, 0.3f + grow * 2}, 0.11f + grow, c);
    });
    // Knuckles are 0.075 apart but 0.1 wide, so each overlaps the one before it and the drawing
    // order shows in the picture.
    for (int i = 0; i < 3; ++i) {
        const Vec2 knuckle{0.12f + 0.075f * static_cast<float>(i), -0.3f - 0.012f * static_cast<float>(i)};
        both([&](Color c, float grow) { canvas.FillEllipse(knuckle, {0.05f + grow, 0.07f + grow}, c); });
        const Vec2 crease[2] = {{knuckle.x - 0.03f, knuckle.y - 0.045f}, {knuckle.x + 0.03f, knuckle.y - 0.045f}};
        canvas.StrokePolyline(crease, 0.012f, shade);
    }
    both([&](Color c, float grow) { canvas.FillEllipse({-0.1f, -0.44f}, {0.06f + grow, 0.12f + grow}, c, -35); });
    // A nail and a light on the finger.
    canvas.FillRoundedRect({0, -0.04f}, {0.075f, 0.07f}, 0.03f, Lighter(skin, 0.45f));
    canvas.FillRoundedRect({-0.03f, -0.2f}, {0.025f, 0.16f}, 0.012f, Faded({1, 1, 1, 1}, 0.35f));
    // The sleeve's cuff.
    canvas.FillRoundedRect({0.09f, -0.64f}, {0.4f, 0.13f}, 0.05f, Darker(sleeve, 0.3f));
    // Smaller than the dark shape beneath and set slightly higher, which leaves a rim that is
    // thickest along the lower edge.
    canvas.FillRoundedRect({0.09f, -0.63f}, {0.37f, 0.1f}, 0.04f, sleeve);
    canvas.PopTransform();
}

}  // namespace

// Moves at a steady speed of rate per second, so a full fade at rate 4 takes a quarter of a second
// whatever the frame rate. The min and max stop it at the goal: 0.95 plus a step of 0.08 gives 1,
// not 1.03.
float FadeTowards(float value, bool target, float rate, float deltaTime) {
    const float goal = target ? 1.0f : 0.0f;
    const float step = rate * deltaTime;
    return value < goal ? std::min(goal, value + step) : std::max(goal, value - step);
}

TutorialOverlayArt::TutorialOverlayArt() { sortingLayer = kLayerOverSeeds; }

void TutorialOverlayArt::Awake() { anim_ = gameObject()->GetComponent<platform::Animator>(); }

void TutorialOverlayArt::Draw(Canvas& canvas) {
    // The lookups repeat on later draws until both objects are found, then the kept pointers are
    // used.
    if (tutorial_ == nullptr) tutorial_ = world().FindObjectOfType<TutorialHighlight>(true);
    if (board_ == nullptr) board_ = world().FindObjectOfType<XManager>(true);
    if (tutorial_ == nullptr || board_ == nullptr) return;
    const bool anyShown = std::any_of(tutorial_->highlights.begin(), tutorial_->highlights.end(),
                                      [](const TutorialCellHighlight* h) { return h != nullptr && h->shown; });
    // Requiring a shown highlight keeps the veil from starting to cover the whole board when the
    // step has no cell to point at.
    const bool show = anim_ != nullptr && anim_->GetBool("Show") && anyShown;
    // The fade has to advance before the early return below; otherwise shown_ would stay at zero
    // and the veil could never appear.
    shown_ = FadeTowards(shown_, show, 2.5f, static_cast<float>(world().clock().deltaTime));
    if (shown_ <= 0.01f) return;
    const float pitch = CellPitch();
    const Color veil{0.07f, 0.03f, 0.16f, 0.5f * shown_};
    canvas.PushWorldSpace();
    // The veil dims every cell but the ones the step points at, so the eye goes there.
    for (const GridCell* cell : board_->gridCell) {
        // Cells in the Empty state, or without a background to take a position from, get no veil.
        if (cell == nullptr || cell->background == nullptr || cell->gridState == XManager::Empty) continue;
        if (IsHighlighted(*tutorial_, cell)) continue;
        canvas.FillRoundedRect(Flat(cell->background->position()), {pitch * 1.01f, pitch * 1.01f}, 0.05f, veil);
    }
    canvas.PopTransform();
}

// Under the seeds, over the tiles: the light comes from the cell, the seed stays as it is.
CellHighlightArt::CellHighlightArt() {
    sortingLayer = kLayerCells;
    orderInLayer = 50;
}

void CellHighlightArt::Awake() { highlight_ = gameObject()->GetComponent<TutorialCellHighlight>(); }

void CellHighlightArt::Draw(Canvas& canvas) {
    if (highlight_ == nullptr) return;
    shown_ = FadeTowards(shown_, highlight_->shown, 4, static_cast<float>(world().clock().deltaTime));
    if (shown_ <= 0.01f) return;
    const ArtStyle& style = ArtStyle::Get();
    const float size = BoardTunables::Get().cellSize;
    const float time = static_cast<float>(world().clock().time);
    // A wave of light runs along the placement, cell after cell.
    const float wave = 0.5f + 0.5f * std::sin(time * 4.0f - static_cast<float>(highlight_->order) * 0.9f);
    // Each step in order delays the wave by 0.9 radians, about 0.23 seconds at this speed, so the
    // light reaches order 0 first and then 1, 2 and so on. The frame swells by at most five
    // percent.
    const float grow = 1 + 0.05f * wave;
    const Color light = Mix(style.gold, {1, 1, 1, 1}, 0.45f);
    canvas.PushAlpha(shown_);
    DrawGlow(canvas, {0, 0}, size * 0.9f, Faded(light, 0.45f + 0.25f * wave));
    canvas.StrokeRoundedRect({0, 0}, {size * 1.06f * grow, size * 1.06f * grow}, style.cellCorner * size, 0.075f,
                             Faded(style.gold, 0.45f));
    canvas.StrokeRoundedRect({0, 0}, {size * 1.02f * grow, size * 1.02f * grow}, style.cellCorner * size, 0.035f,
                             Faded(light, 0.95f));
    // The low bit picks left or right and the upper half picks the y side, so 0 to 3 visit all
    // four corners. Using grow here keeps the sparkles moving with the frame.
    for (int corner = 0; corner < 4; ++corner) {
        const float sx = corner % 2 == 0 ? -1.0f : 1.0f, sy = corner < 2 ? -1.0f : 1.0f;
        DrawSparkle(canvas, {sx * size * 0.5f * grow, sy * size * 0.5f * grow}, 0.07f + 0.04f * wave, light);
    }
    canvas.PopAlpha();
}

DemoLineArt::DemoLineArt() { sortingLayer = kLayerLine; }

void DemoLineArt::Awake() { line_ = gameObject()->GetComponent<GamePlay::Shape_Interaction::StarLine>(); }

void DemoLineArt::Draw(Canvas& canvas) {
    // Two points are the least that make a line, and this check also keeps PointAlong from being
    // given an empty list.
    if (line_ == nullptr || !line_->ShowLine() || line_->lineRenderer.size() < 2) return;
    const ArtStyle& style = ArtStyle::Get();
    points_.clear();
    for (const platform::Vec3& p : line_->lineRenderer) points_.push_back(Flat(p));
    const float time = static_cast<float>(world().clock().time);
    const Color light = Mix(style.gold, {1, 1, 1, 1}, 0.5f);
    canvas.PushWorldSpace();
    canvas.StrokePolyline(points_, style.lineWidth * 2.4f, Faded(style.gold, 0.22f));
    canvas.StrokePolyline(points_, style.lineWidth * 0.9f, Faded(light, 0.85f));
    canvas.StrokePolyline(points_, style.lineWidth * 0.3f, {1, 1, 1, 0.95f});
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) canvas.FillCircle(points_[i], style.lineWidth * 0.7f, light);
    // Little stars drift along the line the way it was drawn.
    constexpr int kStars = 5;
    // The stars sit a fifth of the line apart and wrap from its end back to its start, one pass
    // taking just under three seconds. Progress is a share of the length, so stars move faster on
    // a longer line.
    for (int k = 0; k < kStars; ++k) {
        const float along = std::fmod(time * 0.35f + static_cast<float>(k) / kStars, 1.0f);
        DrawSparkle(canvas, PointAlong(points_, along), 0.09f * (0.6f + 0.4f * std::sin(time * 7 + k)),
                    {1, 0.98f, 0.85f, 0.9f});
    }
    canvas.PopTransform();
}

TutorialHandArt::TutorialHandArt() { sortingLayer = kLayerEffects; }

void TutorialHandArt::Awake() { hand_ = gameObject()->GetComponent<UITutorial>(); }

void TutorialHandArt::Draw(Canvas& canvas) {
    if (hand_ == nullptr) return;
    const float dt = static_cast<float>(world().clock().deltaTime);
    shown_ = FadeTowards(shown_, hand_->showing, 4, dt);
    // swipe_ blends between the two gestures: at 0 the hand taps, at 1 it glides without pressing,
    // and between them the press and ring fade instead of stopping abruptly.
    swipe_ = FadeTowards(swipe_, hand_->Swiping(), 5, dt);
    if (shown_ <= 0.01f) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(world().clock().time);
    // Tapping: the finger presses down once a second and a ring spreads from where it touched.
    const float beat = std::fmod(time, 1.0f);
    // The press uses the first 0.35 seconds of each beat; the clamp then holds its input at 1
    // until the next beat begins.
    const float press = (1 - swipe_) * Pulse(std::clamp(beat / 0.35f, 0.0f, 1.0f));
    canvas.PushAlpha(shown_);
    // The ring waits 0.2 seconds for the finger to come down, then grows while thinning out. At
    // beat 0.6 it is halfway: radius 0.275, width 0.02 and half its opacity.
    if (swipe_ < 0.99f && beat > 0.2f) {
        const float ring = (beat - 0.2f) / 0.8f;
        canvas.StrokeCircle({0, 0}, 0.1f + 0.35f * ring, 0.04f * (1 - ring),
                            Faded({1, 1, 1, 1}, (1 - swipe_) * (1 - ring)));
    }
    DrawGlow(canvas, {0, 0}, 0.3f, Faded(Mix(style.gold, {1, 1, 1, 1}, 0.5f), 0.35f + 0.25f * swipe_));
    // The hand sits a little below and right of its fingertip so the cell under it stays in view.
    canvas.PushTransform(Matrix2D::Translate({0.05f, -0.08f - 0.06f * press}) *
                         Matrix2D::Scale({kHandScale, kHandScale}));
    DrawHand(canvas, press, style);
    canvas.PopTransform();
    canvas.PopAlpha();
}

}  // namespace art
