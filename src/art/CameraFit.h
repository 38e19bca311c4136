#pragma once
// Fits the round to the window's shape. A wide window keeps the scene as it was built; a tall one
// (a portrait window) stacks it instead: the statues above a board that spans the width, the girl
// and the displays below. Either way, when the window is narrower than the layout, the camera
// first slides across so the statues, the girl, the board and the displays sit in the middle,
// and only then does its view grow until they fit across it; it never shrinks below the layout's
// own size. The shape is checked every frame, so a resized window lays the round out again. While
// the world map shows, its circle of buttons is what must fit.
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
    // Where the camera stands across and the orthographic size it takes to show `span` across a
    // view of `aspect`: as near `cameraX` as the span allows, at least `base`.
    struct Fit {
        float x;
        float size;
    };
    static Fit FitAcross(float base, float aspect, float cameraX, platform::Vec2 span, float margin);
    bool portrait() const { return portrait_; }

protected:
    void LateUpdate() override;

private:
    // Moves the round's parts to `placement`; cells keep their places on the board.
    void Place(const RoundPlacement& placement);

    float baseSize_ = -1;    // the layout's own size: the scene's on the first frame, then the placement's
    float baseX_ = 0;        // where the layout puts the camera across
    bool portrait_ = false;  // the scene is built wide
    platform::Vec2 span_{0, 0};
    int framesToMeasure_ = 0;
};

}  // namespace art
