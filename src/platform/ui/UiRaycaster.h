#pragma once
// Finds the screen-interface element under the pointer: the topmost active graphic that catches
// the pointer (drawn last, on the canvas of highest order), handed to the first control above it
// or, with none, to the graphic's own object, which then only blocks what lies beneath. The
// pointer system asks it before the scene's colliders, so an open panel hides the board.
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/World.h"

namespace platform::ui {

class UiGraphic;

class UiRaycaster : public System {
public:
    explicit UiRaycaster(World& world);
    void OnPhase(Phase, World&) override {}

    // `pointerPixels` with the origin at the bottom left, as the pointer reports it.
    GameObject* HitTest(Vec2 pointerPixels) const;

private:
    World& world_;
};

}  // namespace platform::ui
