#pragma once
// How a toggle shows on and off: a colour (of an image) or a position (of a knob). Each cancels
// its running tween first.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

namespace platform::ui {
class UiImage;
}

namespace GenericUI {

class ToggleElementBase : public platform::Component {
public:
    float tweenSeconds = 0.2f;
    virtual void ToggleOn() = 0;
    virtual void ToggleOff() = 0;

protected:
    int tweenIndex = 0;
};

class ToggleElementColor : public ToggleElementBase {
public:
    platform::Color color_On{1, 1, 1, 1};
    platform::Color color_Off{1, 1, 1, 0};
    platform::Ease color_curve = platform::Ease::OutQuad;
    void ToggleOn() override { TweenTo(color_On); }
    void ToggleOff() override { TweenTo(color_Off); }

private:
    void TweenTo(platform::Color to);
    platform::ui::UiImage* image_ = nullptr;
};

// Moves its element's anchored position.
class ToggleElementPosition : public ToggleElementBase {
public:
    platform::Vec2 position_On{};
    platform::Vec2 position_Off{};
    platform::Ease position_curve = platform::Ease::OutBack;
    void ToggleOn() override { TweenTo(position_On); }
    void ToggleOff() override { TweenTo(position_Off); }

private:
    void TweenTo(platform::Vec2 to);
};

}  // namespace GenericUI
