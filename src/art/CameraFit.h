#pragma once
// Keeps the round's layout in view in any window shape: when the window is narrower than the
// layout (a portrait window), the orthographic camera's view grows until the statues, the girl
// and the board fit across it; it never shrinks below the size the scene gave it. Pointer
// mapping goes through the same camera, so taps still land on the cells drawn.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace art {

class CameraFit : public platform::Component {
public:
    float margin = 0.35f;  // world units kept free at the sides

    // The horizontal extent of the layout in world units (min, max), measured from the scene.
    platform::Vec2 LayoutSpan();
    // The orthographic size that shows `span` across a view of `aspect`, at least `base`.
    static float FittedSize(float base, float aspect, float cameraX, platform::Vec2 span, float margin);

protected:
    void LateUpdate() override;

private:
    float baseSize_ = -1;  // the scene's own size, taken on the first frame
    platform::Vec2 span_{0, 0};
    int framesToMeasure_ = 0;
};

}  // namespace art
