#pragma once
// A value between minValue and maxValue, dragged along its element's width with the pointer or
// moved by steps; changes are told on onValueChanged.
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class RectTransform;

class UiSlider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    Event<float> onValueChanged;
    // Shown parts that follow the value: the fill grows from the left, the handle rides its end.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;

    float value() const { return value_; }
    float normalizedValue() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }

protected:
    void PointerHeld(const PointerEvent& e) override;
    void Update() override;
    void LateUpdate() override;

private:
    float Clamped(float value) const;
    void DragTo(Vec2 pointerPixels);
    float value_ = 0;
};

}  // namespace platform::ui
