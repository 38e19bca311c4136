/*
 * Turns SDL mouse and finger events into pointer samples in pixels, with the origin at the bottom
 * left. Translate picks the conversion by event type and drops the mouse events SDL makes up from
 * touches, so a touch is not reported twice. The fingers_ map lasts between calls: a press enters
 * a finger, motion looks it up, and release removes it.
 */
#include "platform/render/PointerTranslator.h"

#include <SDL.h>

namespace platform {

Vec2 PointerTranslator::WindowToPixels(Vec2 window, Vec2 windowSize, Vec2 pixelSize) {
    // Window units and pixels differ on high-density displays. With an 800 × 600 window over 1600
    // × 1200 pixels, (100, 50) becomes (200, 1100). An empty window size falls back to a scale of
    // 1 instead of dividing by zero.
    const float sx = windowSize.x > 0 ? pixelSize.x / windowSize.x : 1;
    const float sy = windowSize.y > 0 ? pixelSize.y / windowSize.y : 1;
    return {window.x * sx, pixelSize.y - window.y * sy};
}

Vec2 PointerTranslator::TouchToPixels(Vec2 normalized, Vec2 pixelSize) {
    // SDL gives touches as fractions of the window, so only the pixel size matters.
    return {normalized.x * pixelSize.x, (1 - normalized.y) * pixelSize.y};
}

// Gives a finger already known its existing number; an unknown one gets a number only if
// `allocate` is set, otherwise -1. With 1 and 2 down, lifting 1 makes the next finger 1 again.
int PointerTranslator::FingerNumber(long long fingerId, bool allocate) {
    if (auto it = fingers_.find(fingerId); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest number no finger down is using.
    auto taken = [&](int number) {
        for (const auto& [id, n] : fingers_) {
            if (n == number) return true;
        }
        return false;
    };
    int number = 1;
    while (taken(number)) ++number;
    fingers_[fingerId] = number;
    return number;
}

std::optional<PointerSample> PointerTranslator::Translate(const SDL_Event& event, Vec2 windowSize, Vec2 pixelSize) {
    PointerSample sample;
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            sample.position = WindowToPixels({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)},
                                             windowSize, pixelSize);
            // Motion events carry the held buttons, so drags need no state here.
            sample.down = (event.motion.state & SDL_BUTTON_LMASK) != 0;
            return sample;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            sample.position = WindowToPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)},
                                             windowSize, pixelSize);
            sample.down = event.type == SDL_MOUSEBUTTONDOWN;
            return sample;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int number = FingerNumber(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (number < 0) return std::nullopt;  // a finger that was down before we listened
            sample.position = TouchToPixels({event.tfinger.x, event.tfinger.y}, pixelSize);
            sample.isTouch = true;
            sample.pointerId = number;
            sample.down = event.type != SDL_FINGERUP;
            // Forgotten only once the sample holds its number, so the release still names the
            // right finger.
            if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
            return sample;
        }
        default: return std::nullopt;
    }
}

}  // namespace platform
