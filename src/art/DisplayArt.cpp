/*
 * Paints the moves counter, the target-shape card, the next-colour bubble and the win card. Each
 * drawable finds its display component once in Awake, then reads that component's values and
 * animator at each draw and writes nothing back. A drawable whose component is absent draws
 * nothing. Animator states become scales, shakes and colour mixes, so the timing of an effect is
 * set by the animator and its size here.
 */
#include "art/DisplayArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/BackgroundArt.h"
#include "art/ColourMarks.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Ease.h"
#include "progress/SaveStores.h"
#include "round/NextColourUI.h"
#include "round/Shape.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "round/WinPanel.h"
#include "ui/LocalisationManager.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

// Walks the first accepted step sequence from the origin and lists the cells in the order they are
// first reached. A number outside the catalogue, or a shape without a sequence, gives the single
// cell at the origin, so the result is never empty.
std::vector<Vec2> ShapeIconCells(int shapeNumber) {
    // Built on the first call and kept, since the target card asks for its cells at every draw.
    static const std::vector<Shape> catalogue = BuildShapeCatalogue();
    std::vector<Vec2> cells{{0, 0}};
    if (shapeNumber < 0 || shapeNumber >= static_cast<int>(catalogue.size())) return cells;
    const Shape& shape = catalogue[static_cast<std::size_t>(shapeNumber)];
    if (shape.swipeCombination.empty()) return cells;
    Vec2 at{0, 0};
    for (int step : shape.swipeCombination.front()) {
        switch (step) {
            case kDown: at.y -= 1; break;
            case kUp: at.y += 1; break;
            case kLeft: at.x -= 1; break;
            default: at.x += 1; break;
        }
        // Comparing floats exactly works here because the places are whole numbers reached by
        // steps of 1. A path that crosses or closes on itself would otherwise put two seeds on one
        // cell.
        const bool seen = std::any_of(cells.begin(), cells.end(), [&](Vec2 c) { return c.x == at.x && c.y == at.y; });
        if (!seen) cells.push_back(at);
    }
    Vec2 min = cells.front(), max = cells.front();
    for (Vec2 c : cells) {
        min = {std::min(min.x, c.x), std::min(min.y, c.y)};
        max = {std::max(max.x, c.x), std::max(max.y, c.y)};
    }
    // The middle of the bounding box, not the average of the cells. Two steps right give (0,0),
    // (1,0), (2,0) with the middle at (1,0), and so end as (-1,0), (0,0), (1,0).
    const Vec2 middle = (min + max) * 0.5f;
    for (Vec2& c : cells) c = c - middle;
    return cells;
}

// Moves counter ---------------------------------------------------------------------------

MovesCounterArt::MovesCounterArt() { sortingLayer = kLayerInterface; }

void MovesCounterArt::Awake() { counter_ = gameObject()->GetComponent<UISwipeCounter>(); }

void MovesCounterArt::Draw(platform::Canvas& canvas) {
    if (counter_ == nullptr) return;
    const ArtStyle& style = ArtStyle::Get();
    const platform::Animator* anim = counter_->_Anim;
    const float t = StateProgress(anim, 0);
    const float time = static_cast<float>(world().clock().time);
    float scale = 1, turn = 0;
    // The cosine passes through one and a half cycles, so the counter swells, shrinks and swells
    // again within the pulse.
    if (InState(anim, "Wobble")) scale = 1 + 0.18f * Pulse(t) * std::cos(t * kPi * 3);
    // A whole turn ends where it began, so the number does not jump when the state is left.
    if (InState(anim, "Shuffled")) turn = 360.0f * Ease(static_cast<int>(platform::Ease::InOutCubic), t);
    const int moves = counter_->swipeCount;
    // Until the round gives it its moves (the board comes in a little after the panel) it shows
    // no count, rather than a red, pulsing "0".
    const bool counted = !counter_->swipeCountMaxText.empty();
    Color ink = counter_->textColour;
    // The critical level is tested first so that it wins when a count is under both limits. The
    // sine moves the share of white between 0 and 0.3.
    if (moves <= style.movesCriticalAt)
        ink = Mix(style.movesCritical, {1, 1, 1, 1}, 0.15f + 0.15f * std::sin(time * 6));
    else if (moves <= style.movesLowAt)
        ink = Mix(ink, style.movesLow, 0.5f);

    canvas.PushTransform(Matrix2D::Scale({scale, scale}));
    DrawPanel(canvas, {0, 0}, {1.5f, 1.05f}, 0.3f, style.panel, style.panelEdge);
    if (counted && moves <= style.movesLowAt) DrawGlow(canvas, {0, 0.1f}, 0.9f, Faded(ink, 0.25f));
    if (counted) {
        // This inner transform turns the number alone; the panel and the label stay upright during
        // a shuffle.
        canvas.PushTransform(Matrix2D::Translate({0, 0.1f}) * Matrix2D::Rotate(turn));
        // Both branches give a temporary string, which the const reference keeps alive until the
        // end of the block.
        const std::string& text = counter_->swipeCountText.empty() ? std::to_string(moves) : counter_->swipeCountText;
        DrawShadowText(canvas, text, {0, 0}, InterfaceTextSize(world(), style.counterText), ink, style.textShadow);
        canvas.PopTransform();
    }
    DrawLocalisedText(canvas, "display.moves", "moves", {0, -0.33f}, InterfaceTextSize(world(), 0.2f), 1.3f,
                      Faded(style.text, 0.8f), style.textShadow);
    canvas.PopTransform();
    // Drawn after the pop, so the warning does not wobble along with the counter.
    if (SaveStores::SavingFailed()) DrawSavingTrouble(canvas, style);
}

// The message has a fixed place in the world while the canvas works from the counter's own
// position, so that position is taken off first. Only the position is undone, which relies on the
// object being neither turned nor scaled.
void MovesCounterArt::DrawSavingTrouble(platform::Canvas& canvas, const ArtStyle& style) const {
    // Said where the player looks while playing, under the board, for as long as it lasts: a win
    // that is not kept must not pass for one that is.
    const Vec2 at = kSavingTroubleAt - Vec2{transform().position().x, transform().position().y};
    const std::string folder = SaveStores::FailedSaveFile().parent_path().string();
    const std::string words = FillIn(Localised("display.savingFailed", "Progress cannot be saved in {0}"), {folder});
    DrawShadowText(canvas, words, at, InterfaceTextSize(world(), 0.26f), style.movesCritical, style.textShadow,
                   LocalisationManager::Current().font());
}

// Target shape ----------------------------------------------------------------------------

TargetShapeArt::TargetShapeArt() { sortingLayer = kLayerInterface; }

void TargetShapeArt::Awake() { display_ = gameObject()->GetComponent<UITargetShape>(); }

void TargetShapeArt::Draw(platform::Canvas& canvas) {
    if (display_ == nullptr) return;
    const ArtStyle& style = ArtStyle::Get();
    const platform::Animator* anim = display_->_Anim;
    const float t = StateProgress(anim, 0);
    // The clamp keeps the index into the goal animators within 0 to 6.
    const int shape = std::clamp(display_->currentShape, 0, 6);
    const platform::Animator* icon = display_->_ShapeGoalAnimators[static_cast<std::size_t>(shape)];
    float shake = 0, iconScale = 1, flash = 0;
    Color edge = style.panelEdge;
    if (InState(anim, "Correct")) {
        flash = 1 - t;
        edge = Mix(style.panelEdge, style.correct, 1 - t);
    } else if (InState(anim, "Incorrect")) {
        // Four swings that die away, so the card is back in place when the state ends.
        shake = std::sin(t * kPi * 8) * 0.08f * (1 - t);
        edge = Mix(style.panelEdge, style.wrong, 1 - t);
    } else if (InState(anim, "NewShape")) {
        iconScale = std::max(0.0f, OutBack(t));
    }
    // The goal icon has an animator of its own, so its pulse is multiplied in and can play
    // together with the card's state.
    if (InState(icon, "Complete")) iconScale *= 1 + 0.2f * Pulse(StateProgress(icon, 0));

    canvas.PushTransform(Matrix2D::Translate({shake, 0}));
    // The object sits at the icon's corner cell; the card is centred a little up and right.
    const Vec2 centre{0.12f, 0.12f};
    DrawPanel(canvas, centre, {1.45f, 1.45f}, 0.3f, style.panel, edge);
    if (flash > 0) DrawGlow(canvas, centre, 1.1f, Faded(style.correct, 0.5f * flash));
    const std::vector<Vec2> cells = ShapeIconCells(shape);
    // Seeds of the icon a little apart, the whole icon fitted into the card.
    constexpr float kStep = 0.42f, kSeed = 0.17f;
    float extent = 0;
    for (Vec2 c : cells) extent = std::max({extent, std::fabs(c.x), std::fabs(c.y)});
    // Shrinks a wide icon but never enlarges a small one. Three seeds in a row have an extent of
    // 1, giving 0.5 / 0.59, or about 0.85; a single seed would give 2.9 and is held at 1.
    const float fit = std::min(1.0f, 0.5f / (extent * kStep + kSeed));
    const float step = kStep;
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({iconScale * fit, iconScale * fit}));
    // Links join each cell to the one before it in the list and are painted before the seeds,
    // which cover their ends. A single cell has no link.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const Vec2 link[2] = {cells[i - 1] * step, cells[i] * step};
        canvas.StrokePolyline(link, 0.09f, Faded(style.gold, 0.55f));
    }
    for (Vec2 c : cells) {
        CreatureLook look;
        look.body = Lighter(style.gold, 0.2f);
        look.radius = kSeed;
        look.shadow = false;
        look.sprout = false;
        look.eyeOpen = 1;
        canvas.FillCircle(c * step, kSeed * 1.2f, Faded(style.textShadow, 0.6f));
        DrawCreature(canvas, c * step, look);
    }
    canvas.PopTransform();
    canvas.PopTransform();
}

// Next colour -----------------------------------------------------------------------------

NextColourArt::NextColourArt() { sortingLayer = kLayerInterface; }

void NextColourArt::Awake() { display_ = gameObject()->GetComponent<NextColourUI>(); }

void NextColourArt::Draw(platform::Canvas& canvas) {
    if (display_ == nullptr) return;
    const int colour = display_->shownColour;
    // Without a valid colour the whole bubble is left out, its rim and label included.
    if (colour < 0 || colour > 3) return;
    const ArtStyle& style = ArtStyle::Get();
    const platform::Animator* anim = display_->_Anim;
    // A colour change pops the new one in.
    const float pop = anim != nullptr && StateProgress(anim, 0) < 1 ? OutBack(StateProgress(anim, 0)) : 1;
    canvas.FillCircle({0, 0}, 0.42f, Faded(style.panel, 0.9f));
    canvas.StrokeCircle({0, 0}, 0.42f, 0.035f, style.panelEdge);
    CreatureLook look;
    const ColourSight& sight = world().Get<ColourSight>();
    look.body = SeedColour(sight, colour);
    // While popping in, the radius may pass 0.25 for a moment as OutBack overshoots; it is kept
    // from going below zero.
    look.radius = 0.25f * std::max(0.0f, pop);
    look.shadow = false;
    look.eyeOpen = 1;
    look.look = {0.3f * std::sin(AmbientTime(world())), 0.2f};
    DrawCreature(canvas, {0, -0.02f}, look);
    if (sight.marks) DrawColourMark(canvas, colour, {0.2f, -0.2f}, 0.1f);
    DrawLocalisedText(canvas, "display.next", "next", {0, 0.56f}, InterfaceTextSize(world(), 0.2f), 1.1f,
                      Faded(style.text, 0.85f), style.textShadow);
}

// Win card --------------------------------------------------------------------------------

WinPanelArt::WinPanelArt() { sortingLayer = kLayerPanel; }

void WinPanelArt::Awake() { panel_ = gameObject()->GetComponent<WinPanel>(); }

void WinPanelArt::Draw(platform::Canvas& canvas) {
    if (panel_ == nullptr || panel_->_Anim == nullptr || !InState(panel_->_Anim, "Shown")) return;
    const ArtStyle& style = ArtStyle::Get();
    // The entrance takes the first third of the state: at a progress of 0.2, t is already 0.6.
    const float t = std::min(1.0f, StateProgress(panel_->_Anim, 0) * 3);
    const float time = static_cast<float>(world().clock().time);
    const ViewRect view = CameraView(world());
    canvas.PushWorldSpace();
    // The card starts one unit below the middle of the view and rises into place, going slightly
    // past it before it settles.
    canvas.PushTransform(Matrix2D::Translate(view.centre() + Vec2{0, -1.0f * (1 - OutBack(t))}));
    canvas.PushAlpha(platform::Clamp01(t * 2));
    DrawPanel(canvas, {0, 0}, {5.0f, 3.0f}, 0.5f, WithAlpha(style.panel, 0.92f), style.panelEdge);
    DrawLocalisedText(canvas, "display.sweetDreams", "Sweet dreams!", {0, 0.85f}, InterfaceTextSize(world(), 0.55f),
                      4.4f, style.gold, style.textShadow);
    // The clamp holds the count to the three flowers drawn; those past it stay grey and still.
    const int stars = std::clamp(panel_->_Anim->GetInteger("Stars"), 0, 3);
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1) * 1.2f;
        const bool won = i < stars;
        const Color petal = won ? style.seed[static_cast<std::size_t>(i % 4)] : Faded(style.text, 0.25f);
        // The index added to the time makes the won flowers sway one after another.
        DrawFlower(canvas, {x, -0.1f}, 0.45f, 5, Lighter(petal, 0.2f),
                   won ? style.petalCentre : Faded(style.text, 0.3f),
                   won ? 10.0f * std::sin(time * 2 + static_cast<float>(i)) : 0.0f);
    }
    if (!panel_->totalScoreText.empty()) {
        DrawShadowText(canvas, panel_->totalScoreText, {0, -1.0f}, InterfaceTextSize(world(), 0.4f), style.text,
                       style.textShadow);
    }
    // Undone in the reverse order of the pushes; the last pop leaves the world space entered at
    // the start.
    canvas.PopAlpha();
    canvas.PopTransform();
    canvas.PopTransform();
}

}  // namespace art
