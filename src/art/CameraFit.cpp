#include "art/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/XManager.h"
#include "platform/input/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TamoInGame.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"

namespace art {

float CameraFit::FittedSize(float base, float aspect, float cameraX, platform::Vec2 span, float margin) {
    if (!(aspect > 0) || !(span.y > span.x)) return base;
    const float halfWidth = std::max(std::fabs(span.x - cameraX), std::fabs(span.y - cameraX)) + margin;
    return std::max(base, halfWidth / aspect);
}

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
    return lo < hi ? platform::Vec2{lo, hi} : platform::Vec2{0, 0};
}

void CameraFit::LateUpdate() {
    platform::Camera* camera = platform::Camera::main(world());
    if (camera == nullptr || !camera->orthographic) return;
    if (baseSize_ < 0) baseSize_ = camera->orthographicSize;
    if (--framesToMeasure_ <= 0) {
        span_ = LayoutSpan();
        framesToMeasure_ = 30;
    }
    camera->orthographicSize = FittedSize(baseSize_, camera->aspect(), camera->transform().position().x, span_, margin);
}

}  // namespace art
