/*
 * Keeps a value within its range and ties it to the pointer and to the shown parts. A press, and
 * each Update while held, goes through DragTo and SetValue, which tells listeners only of a real
 * change; LateUpdate then moves the fill and handle to whatever value results.
 */
#include "platform/ui/UiSlider.h"

#include <algorithm>

#include "platform/input/PointerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCanvas.h"

namespace platform::ui {

float UiSlider::Clamped(float value) const {
    // The bounds are ordered first, since std::clamp is undefined with low above high; a reversed
    // range therefore works.
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float UiSlider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void UiSlider::SetValue(float value) {
    const float v = Clamped(value);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(v);
}

void UiSlider::SetValueWithoutNotify(float value) { value_ = Clamped(value); }

void UiSlider::PointerHeld(const PointerEvent& e) { DragTo(e.screenPosition); }

void UiSlider::Update() {
    if (!held()) return;
    const auto& pointer = world().Get<PointerSystem>().pointer();
    if (pointer.pressed) DragTo(pointer.position);
}

void UiSlider::LateUpdate() {
    // Changing the range does not clamp value_ again: 0 in a range of 10 to 20 gives -1, held to 0
    // here.
    const float t = Clamp01(normalizedValue());
    if (fillRect != nullptr) fillRect->anchorMax.x = t;
    if (handleRect != nullptr) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void UiSlider::DragTo(Vec2 pointerPixels) {
    const auto* canvas = gameObject()->GetComponentInParent<ScreenCanvas>();
    const auto* rect = gameObject()->GetComponent<RectTransform>();
    if (canvas == nullptr || rect == nullptr) return;
    const UiRect r = rect->Resolve();
    if (r.size.x <= 0) return;
    SetNormalizedValue(Clamp01((canvas->FromPointer(pointerPixels).x - r.min.x) / r.size.x));
}

}  // namespace platform::ui
