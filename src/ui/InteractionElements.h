#pragma once
// How a control looks in each interaction state: its scale or its image's colour. A state whose
// switch is off falls back on the Default look; a click plays once from the Default look and
// snaps back to it at the end.
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "ui/GenericInteractiveUI.h"

namespace platform::ui {
class UiImage;
}

namespace GenericUI {

class InteractionElementBase : public platform::Component {
public:
    float tweenSeconds = 0.18f;
    platform::Ease curve_Default = platform::Ease::OutCubic;
    virtual void PlayTweenUIInteractionTween(UIInteractions state) = 0;

protected:
    int tweenIndex = 0;
};

class InteractionElementScale : public InteractionElementBase {
public:
    bool scale_TweenDefault = true;
    platform::Vec3 scale_Default{1, 1, 1};
    bool scale_TweenOnPointerDown = true;
    platform::Vec3 scale_OnPointerDown{0.94f, 0.94f, 1};
    bool scale_TweenOnHover = true;
    platform::Vec3 scale_OnHover{1.05f, 1.05f, 1};
    bool scale_TweenClick = true;
    platform::Vec3 scale_Click{1.1f, 1.1f, 1};
    platform::Ease scale_curve_Click = platform::Ease::OutQuad;

    void PlayTweenUIInteractionTween(UIInteractions state) override;

protected:
    void Awake() override;

private:
    void TweenTo(platform::Vec3 to, platform::Ease ease, bool snapBack);
};

class InteractionElementImage : public InteractionElementBase {
public:
    platform::Color color_Default{1, 1, 1, 1};
    bool color_TweenOnPointerDown = true;
    platform::Color color_OnPointerDown{0.85f, 0.85f, 0.9f, 1};
    bool color_TweenHover = true;
    platform::Color color_Hover{1, 1, 1, 1};
    bool color_TweenClick = false;
    platform::Color color_Click{1, 1, 1, 1};

    void PlayTweenUIInteractionTween(UIInteractions state) override;

private:
    void TweenTo(platform::Color to);
    platform::ui::UiImage* Image();
    platform::ui::UiImage* image_ = nullptr;
};

}  // namespace GenericUI
