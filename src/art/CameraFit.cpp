/*
 * Every late update turns the window's aspect into a camera position and size that show the whole
 * layout. A change between tall and wide first moves the scene's parts to the matching placement,
 * then their extent is measured, and last the camera is fitted to that extent. The fit starts each
 * time from the stored base place and size, not from the camera's present ones, so repeated frames
 * don't drift or add up.
 */
#include "art/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "art/MapControlsArt.h"
#include "art/MapView.h"
#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/XManager.h"
#include "platform/input/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TamoInGame.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/NextColourUI.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "scenes/RoundTunables.h"

namespace art {

// With base 5, aspect 1, margin 0.35 and a span of -4 to 6, the half view is 5 but 5.35 is needed,
// so the camera centres on 1 with size 5.35. At aspect 1.6 the half view is 8, so the size stays 5
// and a cameraX of -3 is moved to -1.65.
CameraFit::Fit CameraFit::FitAcross(float base, float aspect, float cameraX, platform::Vec2 span, float margin) {
    // An empty span, which is how the measuring methods report nothing found, leaves the layout's
    // camera as it was.
    if (!(aspect > 0) || !(span.y > span.x)) return {cameraX, base};
    const float halfView = base * aspect;
    const float halfNeeded = (span.y - span.x) * 0.5f + margin;
    if (halfNeeded > halfView) return {(span.x + span.y) * 0.5f, halfNeeded / aspect};
    // The layout's own place when the span fits there, else the nearest place where it does.
    return {std::clamp(cameraX, span.y + margin - halfView, span.x - margin + halfView), base};
}

// The bounds start inverted, so if nothing is taken lo stays above hi and the result is the empty
// span.
platform::Vec2 CameraFit::LayoutSpan() {
    float lo = 1e9f, hi = -1e9f;
    auto take = [&](float x, float half) {
        lo = std::min(lo, x - half);
        hi = std::max(hi, x + half);
    };
    platform::World& w = world();
    if (const XManager* board = w.FindObjectOfType<XManager>(true)) {
        const float half = BoardTunables::Get().cellSize * 0.5f;
        for (const GridCell* cell : board->gridCell) {
            if (cell != nullptr && cell->background != nullptr) take(cell->background->position().x, half);
        }
    }
    if (const Goal* goal = w.FindObjectOfType<Goal>(true)) {
        for (const GoalCounter* statue : goal->_Goals) {
            if (statue != nullptr) take(statue->transform().position().x, 0.65f);
        }
    }
    if (const TamoInGame* girl = w.FindObjectOfType<TamoInGame>(true)) take(girl->transform().position().x, 1.2f);
    // The displays, each by its half width as drawn.
    const auto display = [&](const auto* part, float half) {
        if (part != nullptr) take(part->transform().position().x, half);
    };
    display(w.FindObjectOfType<UISwipeCounter>(true), 0.6f);
    display(w.FindObjectOfType<UITargetShape>(true), 0.75f);
    display(w.FindObjectOfType<NextColourUI>(true), 0.45f);
    return lo < hi ? platform::Vec2{lo, hi} : platform::Vec2{0, 0};
}

platform::Vec2 CameraFit::MapSpan() {
    const MapView map = ReadMap();
    if (map.map == nullptr) return {0, 0};
    float lo = 1e9f, hi = -1e9f;
    for (const World* w : map.map->_Worlds) {
        if (w == nullptr) continue;
        // The button with its wreath and marks.
        const float x = MapButtonPosition(*w).x, half = MapButtonRadius(*w) * 1.3f;
        lo = std::min(lo, x - half);
        hi = std::max(hi, x + half);
    }
    return lo < hi ? platform::Vec2{lo, hi} : platform::Vec2{0, 0};
}

namespace {
// Does nothing when the scene has no such part, so a placement also suits scenes without some
// displays.
template <typename T>
void MoveTo(platform::World& w, platform::Vec3 at) {
    if (T* part = w.FindObjectOfType<T>(true)) part->transform().SetPosition(at);
}
}  // namespace

void CameraFit::Place(const RoundPlacement& placement) {
    platform::World& w = world();
    if (platform::Camera* camera = platform::Camera::main(w)) camera->transform().SetPosition(placement.cameraPosition);
    baseX_ = placement.cameraPosition.x;
    if (XManager* board = w.FindObjectOfType<XManager>(true)) {
        // Seeds snap to the places their cells took when the board was laid out, so those
        // places move with the board.
        const platform::Vec3 shift = placement.boardCentre - board->transform().position();
        // The shift has to be taken before this move; afterwards it would be zero and the cells
        // would keep their old snapping places.
        board->transform().SetPosition(placement.boardCentre);
        for (GridCell* cell : board->gridCell) {
            if (cell != nullptr) cell->cellPosition = cell->cellPosition + shift;
        }
        if (board->JumpToPos != nullptr) board->JumpToPos->SetPosition(placement.handPosition);
        if (board->startingPos != nullptr) board->startingPos->SetPosition(placement.handQueueStart);
    }
    if (Goal* goal = w.FindObjectOfType<Goal>(true)) {
        goal->transform().SetPosition(placement.statuesOrigin);
        for (std::size_t colour = 0; colour < goal->_Goals.size(); ++colour) {
            if (goal->_Goals[colour] == nullptr) continue;
            // The index counts null entries too, so each colour keeps its slot: with a spacing of
            // 1.5, index 2 stands at x = 3 even if index 1 is missing.
            goal->_Goals[colour]->transform().localPosition = {placement.statueSpacing * static_cast<float>(colour), 0,
                                                               0};
        }
    }
    MoveTo<TamoInGame>(w, placement.girlPosition);
    MoveTo<UISwipeCounter>(w, placement.swipeCounterPosition);
    MoveTo<UITargetShape>(w, placement.targetShapePosition);
    MoveTo<NextColourUI>(w, placement.nextColourPosition);
    // The size is only stored here; LateUpdate writes it to the camera after fitting. Zeroing the
    // counter makes that same update measure the parts where they now stand.
    baseSize_ = placement.cameraSize;
    framesToMeasure_ = 0;
}

void CameraFit::LateUpdate() {
    platform::Camera* camera = platform::Camera::main(world());
    if (camera == nullptr || !camera->orthographic) return;
    // A negative size means not yet captured. This must come before the first fitted size is
    // written, or that size would be taken for the layout's own.
    if (baseSize_ < 0) {
        baseSize_ = camera->orthographicSize;
        baseX_ = camera->transform().position().x;
    }
    if (IsPortrait(camera->aspect()) != portrait_) {
        portrait_ = !portrait_;
        const RoundTunables& tunables = RoundTunables::Get();
        Place(portrait_ ? tunables.portrait : tunables.Landscape());
    }
    // Searching the scene is spread out to once in 30 frames, so a part that moves by itself may
    // take that long to affect the fit.
    if (--framesToMeasure_ <= 0) {
        span_ = LayoutSpan();
        framesToMeasure_ = 30;
    }
    const platform::Vec2 span = ReadMap().showing ? MapSpan() : span_;
    const Fit fit = FitAcross(baseSize_, camera->aspect(), baseX_, span, margin);
    // Only x is replaced; height and depth stay as the placement or scene set them.
    platform::Vec3 at = camera->transform().position();
    at.x = fit.x;
    camera->transform().SetPosition(at);
    camera->orthographicSize = fit.size;
}

}  // namespace art
