#pragma once
// Turns SDL's mouse and touch events into pointer samples: pixels with the origin at the
// bottom left, the mouse as pointer 0 and each finger as a small number from 1 up.
#include <map>
#include <optional>

#include "platform/core/Math.h"
#include "platform/input/Pointer.h"

union SDL_Event;

namespace platform {

class PointerTranslator {
public:
    // `windowSize` in SDL's window units, `pixelSize` the drawable pixels (larger on high-DPI
    // screens). Events that are not the pointer's give nothing; neither do the mouse events
    // SDL makes up from touches, since the touches themselves are reported.
    std::optional<PointerSample> Translate(const SDL_Event& event, Vec2 windowSize, Vec2 pixelSize);

    static Vec2 WindowToPixels(Vec2 window, Vec2 windowSize, Vec2 pixelSize);
    static Vec2 TouchToPixels(Vec2 normalized, Vec2 pixelSize);

private:
    int FingerNumber(long long fingerId, bool allocate);

    std::map<long long, int> fingers_;
};

}  // namespace platform
