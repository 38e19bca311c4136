/*
 * Turns an interaction state into a tween of a control's scale or of its image's colour. Each
 * element keeps the id of its latest tween and cancels it before starting the next, which sets out
 * from the current value, so a quick change of state does not leave two tweens writing the same
 * value. The tweens ignore the time scale, so controls still answer while game time is stopped.
 */
#include "ui/InteractionElements.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

namespace GenericUI {

void InteractionElementScale::Awake() {
    if (scale_TweenDefault) transform().localScale = scale_Default;
}

void InteractionElementScale::TweenTo(platform::Vec3 to, platform::Ease ease, bool snapBack) {
    platform::Tween::Cancel(tweenIndex);
    // A copy, because the tween blends from this start while localScale itself changes at each
    // step.
    const platform::Vec3 from = transform().localScale;
    auto tween = platform::Tween::Value(
                     gameObject(), 0, 1, tweenSeconds,
                     [this, from, to](float t) { transform().localScale = platform::Vec3::Lerp(from, to, t); })
                     .SetEase(ease)
                     .SetIgnoreTimeScale();
    if (snapBack) tween.OnComplete([this] { transform().localScale = scale_Default; });
    tweenIndex = tween.Id();
}

void InteractionElementScale::PlayTweenUIInteractionTween(UIInteractions state) {
    // With scale_TweenDefault off this does nothing, so a state that falls back on it leaves the
    // scale, and a tween already running, as they are.
    const auto toDefault = [this] {
        if (scale_TweenDefault) TweenTo(scale_Default, curve_Default, false);
    };
    switch (state) {
        case UIInteractions::Default: toDefault(); break;
        case UIInteractions::OnPointerDown:
            if (scale_TweenOnPointerDown)
                TweenTo(scale_OnPointerDown, curve_Default, false);
            else
                toDefault();
            break;
        case UIInteractions::OnPointerEnter:
            if (scale_TweenOnHover)
                TweenTo(scale_OnHover, curve_Default, false);
            else
                toDefault();
            break;
        case UIInteractions::Click:
            if (!scale_TweenClick) break;
            // The reset must come before TweenTo, which reads its start from localScale. With the
            // default values a click on a hovered control goes from 1.05 straight to 1, grows to
            // 1.1 in 0.18 seconds and ends at 1, not at the hover scale.
            platform::Tween::Cancel(tweenIndex);
            transform().localScale = scale_Default;
            TweenTo(scale_Click, scale_curve_Click, true);
            break;
        case UIInteractions::None: break;
    }
}

platform::ui::UiImage* InteractionElementImage::Image() {
    // Looked up at the first use and kept. While there is no image TweenTo gives up, and the next
    // state looks again.
    if (image_ == nullptr) image_ = gameObject()->GetComponent<platform::ui::UiImage>();
    return image_;
}

void InteractionElementImage::TweenTo(platform::Color to) {
    if (Image() == nullptr) return;
    platform::Tween::Cancel(tweenIndex);
    tweenIndex = platform::Tween::ColorTo(gameObject(), Image()->color, to, tweenSeconds,
                                          [this](platform::Color c) { Image()->color = c; })
                     .SetEase(curve_Default)
                     .SetIgnoreTimeScale()
                     .Id();
}

void InteractionElementImage::PlayTweenUIInteractionTween(UIInteractions state) {
    switch (state) {
        case UIInteractions::Default: TweenTo(color_Default); break;
        case UIInteractions::OnPointerDown:
            TweenTo(color_TweenOnPointerDown ? color_OnPointerDown : color_Default);
            break;
        case UIInteractions::OnPointerEnter: TweenTo(color_TweenHover ? color_Hover : color_Default); break;
        case UIInteractions::Click:
            if (color_TweenClick) TweenTo(color_Click);
            break;
        case UIInteractions::None: break;
    }
}

}  // namespace GenericUI
