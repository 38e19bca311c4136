#pragma once
// A component that draws. The render system draws every visible drawable of the active
// objects each frame, bottom first: by sorting layer (in the order of the system's layer
// list), then by order in layer, then in scene order (a later sibling above an earlier one,
// a child above its parent).
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class Canvas;

class Drawable : public Component {
public:
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    bool visible = true;

    // In the object's own units: the canvas already carries its transform and inherited alpha.
    virtual void Draw(Canvas& canvas) = 0;

private:
    friend class RenderSystem;
    // The render system's last lookup of sortingLayer, kept while the name and the list stay.
    std::string layerLookedUp_;
    int layerIndex_ = 0;
    int layerListVersion_ = -1;
};

}  // namespace platform
