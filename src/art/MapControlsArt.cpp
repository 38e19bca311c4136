/*
 * Draws the map's controls from what the progress components hold at that moment, changing nothing
 * in them. Awake looks up the component on the same object, or the World on its parent, and a Draw
 * whose pointer is still null returns without drawing. ReadMap supplies the fade for all but the
 * back button. The path, ring, arrow and level flowers place themselves in world space through the
 * three shared geometry functions, while the guide and back button draw round their own origin.
 * Only the guide and the level flowers keep time between frames, so their Draw calls also advance
 * or reset that state.
 */
#include "art/MapControlsArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/ColourMarks.h"
#include "art/MapButtonArt.h"
#include "art/MapMarks.h"
#include "art/MapView.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/LevelMoodsManager.h"
#include "progress/MapArrow.h"
#include "progress/StarFlowerLevel.h"
#include "progress/UIGuideProgress.h"
#include "progress/World.h"
#include "progress/WorldBackButton.h"
#include "progress/WorldControllerSelection.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

// Outwards from the circle's centre through the button (up when they meet).
Vec2 Outwards(const World& world) {
    // A button lying on the centre has no direction, and dividing by its near-zero length would
    // blow up, so up is used instead. The result is a unit vector, which DrawPointer needs.
    const Vec2 d = MapButtonPosition(world) - MapCircleCentre(world);
    const float l = d.Length();
    return l > 1e-4f ? d / l : Vec2{0, 1};
}

// Null covers a missing map, an index off either end and an empty slot alike, so callers need one
// check before using the result.
const World* WorldAt(const MapView& map, int index) {
    if (map.map == nullptr || index < 0 || index >= WorldManager::kWorldCount) return nullptr;
    return map.map->_Worlds[static_cast<std::size_t>(index)];
}

}  // namespace

// The circle is the parent of the world's object, so worlds under one parent share one centre.
// Without a parent the origin stands in.
Vec2 MapCircleCentre(const World& anyWorld) {
    const platform::GameObject* circle = anyWorld.gameObject()->parent();
    return circle != nullptr ? circle->transform().position().xy() : Vec2{0, 0};
}

float MapButtonRadius(const World& world) {
    return world._WorldBTN != nullptr ? MapButtonArt::RadiusOf(*world._WorldBTN->gameObject())
                                      : MapButtonArt::kDefaultRadius;
}

// The button's own transform comes first and the world's is the fallback, matching
// MapButtonRadius, which also copes with a world that has no button.
Vec2 MapButtonPosition(const World& world) {
    const platform::GameObject* button = world._WorldBTN != nullptr ? world._WorldBTN->gameObject() : nullptr;
    return (button != nullptr ? button->transform() : world.transform()).position().xy();
}

MapPathArt::MapPathArt() {
    sortingLayer = kLayerMap;
    orderInLayer = -20;  // under the girl and the buttons
}

void MapPathArt::Draw(platform::Canvas& canvas) {
    const MapView map = ReadMap();
    const World* first = WorldAt(map, 0);
    if (first == nullptr || !map.showing) return;
    const ArtStyle& style = ArtStyle::Get();
    // The first world's mode decides for the whole path, so its joints never mix the two ways of
    // lighting.
    const bool levels = first->levelMode == WorldBtnMode::Level;
    const LevelMoodsManager* moods = map.map->_LevelMoodsManager;
    const Vec2 centre = MapCircleCentre(*first);
    canvas.PushWorldSpace();
    canvas.PushAlpha(map.alpha * 0.9f);
    // Stops one short of the last button: a joint runs from i to i + 1, and the last button is not
    // joined back to the first.
    for (int i = 0; i + 1 < WorldManager::kWorldCount; ++i) {
        const World* from = WorldAt(map, i);
        const World* to = WorldAt(map, i + 1);
        if (from == nullptr || to == nullptr) continue;
        // Lit up to the level reached in level view, up to the last open world in world view.
        const bool lit = levels ? moods != nullptr && i < moods->progress : to->Unlocked();
        const Vec2 a = MapButtonPosition(*from) - centre, b = MapButtonPosition(*to) - centre;
        const float distance = a.Length();
        // A button on the centre has no angle, and the gap below divides by this distance.
        if (distance <= 0) continue;
        // The gap turns a length of 1.25 button radii into an angle by dividing by the circle's
        // radius. With a button radius of 0.75 and a distance of 4 it is 0.234 radians, about 13
        // degrees. Both ends of the joint use the first button's radius and distance.
        const float start = std::atan2(a.y, a.x), gap = MapButtonRadius(*from) * 1.25f / distance;
        float end = std::atan2(b.y, b.x);
        while (end > start) end -= 2 * kPi;  // clockwise, as the buttons go
        constexpr int kDots = 5;
        for (int k = 0; k < kDots; ++k) {
            // The dots sit at 0.1, 0.3, 0.5, 0.7 and 0.9 of the arc left between the gaps. For
            // buttons at 90 and 45 degrees with a gap of 13.4, the arc runs from 76.6 down to 58.4
            // and the first dot lands near 74.8.
            const float t = (static_cast<float>(k) + 0.5f) / kDots;
            const float angle = start - gap + (end + gap - (start - gap)) * t;
            const Vec2 at = centre + Vec2{std::cos(angle), std::sin(angle)} * distance;
            canvas.FillCircle(at, lit ? 0.07f : 0.05f, lit ? style.gold : Faded(style.text, 0.35f));
        }
    }
    canvas.PopAlpha();
    canvas.PopTransform();
}

MapRingArt::MapRingArt() { sortingLayer = kLayerMapOver; }

void MapRingArt::Awake() { ring_ = gameObject()->GetComponent<WorldControllerSelection>(); }

void MapRingArt::Draw(platform::Canvas& canvas) {
    if (ring_ == nullptr || !ring_->ShowingWorldCursor()) return;
    const MapView map = ReadMap();
    // A number outside the worlds gives null here, and then no ring is drawn.
    const World* selected = WorldAt(map, ring_->currentWorldNum);
    if (selected == nullptr) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(world().clock().time);
    const float r = MapButtonRadius(*selected) * 1.32f;
    const bool refused = ring_->SelectionLocked();
    const float select = InState(ring_->animator, "Select") ? Pulse(StateProgress(ring_->animator, 0)) : 0;
    const Color colour = refused ? style.wrong : style.gold;
    // The halo rides round the circle as the ring turns (0 degrees on the top button, clockwise
    // as it goes negative), so it glides from button to button.
    const Vec2 centre = MapCircleCentre(*selected);
    const float distance = (MapButtonPosition(*selected) - centre).Length();
    const platform::GameObject* turning = ring_->rotationTransform;
    const float turn = (turning != nullptr ? turning->transform().localEulerAngles.z : 0) * platform::kDegToRad;
    // A turn of 0 gives (0, 1), the top of the circle, and -90 degrees gives (1, 0), its right
    // side. Only the distance comes from the selected button; the direction is the ring's own,
    // even between two buttons.
    Vec2 at = centre + Vec2{-std::sin(turn), std::cos(turn)} * distance;
    // A refused choice shivers sideways about six times a second, by 3% of the ring's radius.
    if (refused) at.x += std::sin(time * 40) * r * 0.03f;

    canvas.PushWorldSpace();
    canvas.PushAlpha(map.alpha);
    DrawGlow(canvas, at, r * 1.3f, Faded(colour, 0.25f + 0.2f * select));
    // A ring of dashes turning slowly round the button it is on.
    constexpr int kDashes = 16;
    for (int i = 0; i < kDashes; ++i) {
        // Dashes start 22.5 degrees apart and the four points below span 11.25, so dash and space
        // are equally long. At 0.6 radians a second a full turn takes about ten and a half
        // seconds.
        const float a0 = 2 * kPi * static_cast<float>(i) / kDashes + time * 0.6f;
        Vec2 dash[4];
        for (int k = 0; k < 4; ++k) {
            const float a = a0 + static_cast<float>(k) * (kPi / kDashes) / 3;
            dash[k] = at + Vec2{std::cos(a), std::sin(a)} * (r * (1 + 0.08f * select));
        }
        canvas.StrokePolyline(dash, r * 0.07f, colour);
    }
    canvas.PopAlpha();
    canvas.PopTransform();
}

MapGuideArt::MapGuideArt() { sortingLayer = kLayerMapOver; }

void MapGuideArt::Awake() { guide_ = gameObject()->GetComponent<UIGuideProgress>(); }

void MapGuideArt::Draw(platform::Canvas& canvas) {
    if (guide_ == nullptr) return;
    const double now = world().clock().time;
    // Capping the step at a tenth of a second keeps the fade from jumping on the first draw, when
    // lastTime_ is still 0, or after a long pause.
    const float dt = static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.1));
    lastTime_ = now;
    const float target = guide_->fadedIn ? 1.0f : 0.0f;
    // Moves at 3 a second, so a full fade takes a third of a second; min and max stop it exactly
    // on the target. This comes before the return below, so the fade also advances on calls that
    // draw nothing.
    alpha_ = alpha_ < target ? std::min(target, alpha_ + dt * 3) : std::max(target, alpha_ - dt * 3);
    const MapView map = ReadMap();
    if (alpha_ <= 0 || !map.showing) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(now);
    // With a Progress of 3, pips 0 to 2 are flowers, pip 3 is the bud and the rest are dots. At 8
    // or more the row is all flowers with no bud.
    const int reached = std::clamp(guide_->Progress, 0, kPips);
    const Color open = map.selectedWorld >= 0 ? style.gold : Lighter(style.dress, 0.1f);
    canvas.PushAlpha(alpha_ * map.alpha);
    constexpr float kStep = 0.5f;
    DrawPanel(canvas, {0, 0}, {kStep * kPips + 0.2f, 0.56f}, 0.28f, Faded(style.panel, 0.8f), style.panelEdge);
    for (int i = 0; i < kPips; ++i) {
        // Centres the row on the origin: the first pip is at -1.75 and the last at 1.75, inside a
        // panel 4.2 wide.
        const Vec2 at{(static_cast<float>(i) - (kPips - 1) * 0.5f) * kStep, 0};
        if (i < reached) {
            DrawFlower(canvas, at, 0.19f, 5, open, style.petalCentre, 20.0f * i);
        } else if (i == reached) {
            // Where the player is: a bud that breathes.
            const float s = 1 + 0.15f * std::sin(time * 3);
            canvas.FillCircle(at, 0.11f * s, Faded(open, 0.9f));
            canvas.StrokeCircle(at, 0.17f * s, 0.035f, Faded(open, 0.6f));
        } else {
            canvas.FillCircle(at, 0.09f, Faded(style.text, 0.35f));
        }
    }
    canvas.PopAlpha();
}

MapArrowArt::MapArrowArt() { sortingLayer = kLayerMapOver; }

void MapArrowArt::Awake() {
    arrow_ = gameObject()->GetComponent<MapArrow>();
    // `world_` is the map's World found on the parent, not the scene that `world()` returns, which
    // supplies the clock.
    if (platform::GameObject* holder = gameObject()->parent()) world_ = holder->GetComponent<World>();
}

void MapArrowArt::Draw(platform::Canvas& canvas) {
    if (arrow_ == nullptr || world_ == nullptr || !arrow_->shown) return;
    const MapView map = ReadMap();
    const float time = static_cast<float>(world().clock().time);
    // Beside the button, outside the circle, bobbing towards it.
    const Vec2 out = Outwards(*world_);
    const float r = MapButtonRadius(*world_);
    // The tip swings between 1.24 and 1.40 button radii from the button's centre, so it never
    // touches the rim.
    const Vec2 tip = MapButtonPosition(*world_) + out * (r * (1.32f + 0.08f * std::sin(time * 4)));
    canvas.PushWorldSpace();
    canvas.PushAlpha(map.alpha);
    // The dark copy goes first, slightly larger and further out, so that it shows as a shadow
    // behind the coloured arrow.
    DrawPointer(canvas, tip + out * 0.03f, out * -1.0f, r * 0.42f, {0.08f, 0.04f, 0.16f, 0.35f});
    DrawPointer(canvas, tip, out * -1.0f, r * 0.4f, arrow_->colour);
    canvas.PopAlpha();
    canvas.PopTransform();
}

MapBackButtonArt::MapBackButtonArt() { sortingLayer = kLayerMapOver; }

void MapBackButtonArt::Awake() { back_ = gameObject()->GetComponent<WorldBackButton>(); }

void MapBackButtonArt::Draw(platform::Canvas& canvas) {
    if (back_ == nullptr || !back_->showing) return;
    const ArtStyle& style = ArtStyle::Get();
    constexpr float kRadius = 0.48f;
    canvas.PushAlpha(back_->IsInteractable() ? 1.0f : 0.55f);
    canvas.FillCircle({0, -0.06f}, kRadius, {0.05f, 0.02f, 0.12f, 0.3f});
    canvas.FillCircle({0, 0}, kRadius, style.panel);
    canvas.StrokeCircle({0, 0}, kRadius, 0.05f, style.panelEdge);
    const Vec2 bend[3] = {{0.08f, 0.2f}, {-0.14f, 0}, {0.08f, -0.2f}};
    canvas.StrokePolyline(bend, 0.09f, style.text);
    canvas.PopAlpha();
}

LevelFlowersArt::LevelFlowersArt() {
    sortingLayer = kLayerMap;
    orderInLayer = 5;
}

void LevelFlowersArt::Awake() {
    flowers_ = gameObject()->GetComponent<StarFlowerLevel>();
    if (platform::GameObject* holder = gameObject()->parent()) world_ = holder->GetComponent<World>();
}

void LevelFlowersArt::Draw(platform::Canvas& canvas) {
    if (flowers_ == nullptr || world_ == nullptr) return;
    const double now = world().clock().time;
    if (!flowers_->shown) {
        // Forgetting the time while hidden makes the flowers bloom from the beginning when next
        // shown.
        shownAt_ = -1;
        return;
    }
    if (shownAt_ < 0) shownAt_ = now;
    const MapView map = ReadMap();
    const ArtStyle& style = ArtStyle::Get();
    const ColourSight& sight = world().Get<ColourSight>();
    const float since = static_cast<float>(now - shownAt_);
    // Seated on the bottom of the button's rim, clear of whatever lies below the button.
    const Vec2 seat = MapButtonPosition(*world_) - Vec2{0, MapButtonRadius(*world_) * 0.92f};
    canvas.PushWorldSpace();
    canvas.PushTransform(Matrix2D::Translate(seat));
    canvas.PushAlpha(map.alpha);
    // Counts only the slots that hold a flower, so an empty slot leaves no pause in the sequence.
    int bloom = 0;
    for (std::size_t i = 0; i < flowers_->colours.size(); ++i) {
        const int colour = flowers_->colours[i];
        const Vec2 at{(static_cast<float>(i) - 1) * 0.34f, 0.06f * (i == 1 ? 1.0f : 0.0f)};
        // A colour outside 0 to 3 marks an empty slot, drawn at once as a faint dot.
        if (colour < 0 || colour >= 4) {
            canvas.FillCircle(at, 0.05f, Faded(style.text, 0.3f));
            continue;
        }
        // The second flower starts at 0.3 seconds and is full at 0.7; at 0.5 it is halfway through
        // its growth. The next starts before it has finished.
        const float grow = std::max(0.0f, OutBack(platform::Clamp01((since - bloom * kBloomEvery) / 0.4f)));
        ++bloom;
        // Leaves before the transform is pushed, so pushes and pops stay paired; the flower has
        // already been counted, which keeps later ones waiting their turn.
        if (grow <= 0) continue;
        canvas.PushTransform(Matrix2D::Translate(at) * Matrix2D::Scale({grow, grow}));
        if (flowers_->achieved) DrawGlow(canvas, {0, 0}, 0.34f, Faded(style.gold, 0.45f));
        DrawFlower(canvas, {0, 0}, 0.16f, 5, Lighter(SeedColour(sight, colour), 0.2f), style.petalCentre, 15.0f * i);
        canvas.PopTransform();
    }
    canvas.PopAlpha();
    canvas.PopTransform();
    canvas.PopTransform();
}

}  // namespace art
