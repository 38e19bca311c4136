#pragma once
// Fits the round to the window's shape. A wide window keeps the scene as it was built; a tall one
// (a portrait window) stacks it instead: the statues above a board that spans the width, the girl
// and the displays below. Either way the orthographic camera's view then grows, when the window
// is narrower than the layout, until the statues, the girl and the board fit across it; it never
// shrinks below the layout's own size. The shape is checked every frame, so a resized window
// lays the round out again. While the world map shows, its circle of buttons is what must fit.
// Pointer mapping goes through the same camera, so taps still land on the cells and buttons drawn.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

struct RoundPlacement;

namespace art {

class CameraFit : public platform::Component {
public:
    float margin = 0.35f;  // world units kept free at the sides

    // A window taller than it is wide takes the stacked layout.
    static bool IsPortrait(float aspect) { return aspect > 0 && aspect < 1; }
    // The horizontal extent of the layout in world units (min, max), measured from the scene.
    platform::Vec2 LayoutSpan();
    // The same for the world map's circle of buttons (none without a map).
    static platform::Vec2 MapSpan();
    // The orthographic size that shows `span` across a view of `aspect`, at least `base`.
    static float FittedSize(float base, float aspect, float cameraX, platform::Vec2 span, float margin);
    bool portrait() const { return portrait_; }

protected:
    void LateUpdate() override;

private:
    // Moves the round's parts to `placement`; cells keep their places on the board.
    void Place(const RoundPlacement& placement);

    float baseSize_ = -1;    // the layout's own size: the scene's on the first frame, then the placement's
    bool portrait_ = false;  // the scene is built wide
    platform::Vec2 span_{0, 0};
    int framesToMeasure_ = 0;
};

}  // namespace art
