/*
 * Slides a toggle's colour or position from where it stands to its on or off value, in real time.
 * An object without the image or rect is left alone.
 */
#include "ui/ToggleElements.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace GenericUI {

void ToggleElementColor::TweenTo(platform::Color to) {
    if (image_ == nullptr) image_ = gameObject()->GetComponent<platform::ui::UiImage>();
    if (image_ == nullptr) return;
    platform::Tween::Cancel(tweenIndex);
    // Starts from the colour showing now, so a flip in mid-tween turns back without a jump.
    tweenIndex = platform::Tween::ColorTo(gameObject(), image_->color, to, tweenSeconds,
                                          [this](platform::Color c) { image_->color = c; })
                     .SetEase(color_curve)
                     .SetIgnoreTimeScale()
                     .Id();
}

void ToggleElementPosition::TweenTo(platform::Vec2 to) {
    auto* rect = gameObject()->GetComponent<platform::ui::RectTransform>();
    if (rect == nullptr) return;
    platform::Tween::Cancel(tweenIndex);
    const platform::Vec2 from = rect->anchoredPosition;
    // t is not clamped here, which leaves room for the default OutBack ease to overshoot: from 0
    // to 20, a t of 1.1 gives 22 before it settles at 20.
    tweenIndex = platform::Tween::Value(gameObject(), 0, 1, tweenSeconds,
                                        [rect, from, to](float t) { rect->anchoredPosition = from + (to - from) * t; })
                     .SetEase(position_curve)
                     .SetIgnoreTimeScale()
                     .Id();
}

}  // namespace GenericUI
