/*
 * Measures the room the parent offers, from its rectangle or else its canvas, and scales the
 * object evenly to fit. Without such a parent, or a rectangle of its own, the scale stays as it
 * was.
 */
#include "platform/ui/FitInParent.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCanvas.h"

namespace platform::ui {

void FitInParent::FitNow() {
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    const GameObject* parent = gameObject()->parent();
    if (rect == nullptr || parent == nullptr) return;
    UiRect room;
    if (const auto* parentRect = parent->GetComponent<RectTransform>()) {
        room = parentRect->Resolve();
    } else if (const auto* canvas = parent->GetComponent<ScreenCanvas>()) {
        room = canvas->Root();
    } else {
        return;
    }
    // Dividing by the room's scale gives sizeDelta's units: room 348, margin 24 and width 600 make
    // 300 / 600 = 0.5.
    const float wide = (room.size.x / room.scale - 2 * margin) / std::max(1.0f, rect->sizeDelta.x);
    const float tall = (room.size.y / room.scale - 2 * margin) / std::max(1.0f, rect->sizeDelta.y);
    const float fit = std::clamp(std::min(wide, tall), 0.1f, 1.0f);
    gameObject()->transform().localScale = {fit, fit, 1};
}

}  // namespace platform::ui
