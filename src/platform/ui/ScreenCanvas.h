#pragma once
// The root of a screen-space interface: its rectangle is the whole window, in canvas units that
// follow the window's shorter side (`referenceShortSide` units across it), so an interface built
// for one size reads the same on a landscape monitor and on a phone-shaped portrait window.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenUiLayer.h"

namespace platform::ui {

class ScreenCanvas final : public Component {
public:
    float referenceShortSide = 720;
    int sortingOrder = 0;  // canvases with a higher order draw and catch the pointer above

    // Pixels per canvas unit.
    float ScaleFactor() const;
    UiRect Root() const;
    Vec2 ScreenSize() const;
    // Screen pixels (origin bottom left, as the pointer reports them) to canvas units.
    Vec2 FromPointer(Vec2 pointerPixels) const;
    Vec2 ToPointer(Vec2 canvasUnits) const;

protected:
    // The screen interface's layer joins the top of the render system's list if it is not there.
    void Awake() override;
    void OnDestroy() override;
};

// The screen canvases of a world, from their Awake to their end: a hit test looks through these,
// not through every component of the world for them.
class ScreenCanvasList : public System {
public:
    explicit ScreenCanvasList(World&) {}
    void OnPhase(Phase, World&) override {}
    // The canvases that are active and enabled, in the order they woke.
    std::vector<ScreenCanvas*> Live() const;

private:
    friend class ScreenCanvas;
    std::vector<ScreenCanvas*> canvases_;
};

// Where the pointer must be to press the centre of an element of a screen canvas (pixels, origin
// bottom left); none for an object that is not such an element.
std::optional<Vec2> PointerPositionOf(const GameObject& object);

}  // namespace platform::ui
