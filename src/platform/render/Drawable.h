#pragma once
// A component that draws. The render system draws every visible drawable of the active
// objects each frame, bottom first: by sorting layer (in the order of the system's layer
// list), then by order in layer, then in scene order (a later sibling above an earlier one,
// a child above its parent).
#include <cstdint>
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

    // A look that changes only with its LookKey (a sky drifting in ambient steps, faint turning
    // light): where the frame is kept, it is drawn afresh only when the key, the view, its
    // fading or the screen changes, and its last drawing is shown in between, even where its
    // object has moved meanwhile.
    bool drawnWhenLookChanges = false;
    // Everything such a look depends on.
    virtual std::uint64_t LookKey() const { return 0; }

private:
    friend class RenderSystem;
    // Names the drawable's drawing from frame to frame (addresses come back).
    std::uint64_t serial_ = NextSerial();
    static std::uint64_t NextSerial();
    // Of a slowly drifting look: the frame it was last drawn or shown again, and what it
    // depended on when last drawn.
    long shownInFrame_ = -1;
    std::uint64_t drawnLook_ = 0;
    // The render system's last lookup of sortingLayer, kept while the name and the list stay.
    std::string layerLookedUp_;
    int layerIndex_ = 0;
    int layerListVersion_ = -1;
};

}  // namespace platform
