/*
 * Moves a panel's alpha, offset or scale between a default and a shown value. Initiate jumps
 * straight to the default; Activate and DeActivate pass a target to FadeTo, MoveTo or ScaleTo,
 * which take the present value as the start and leave the timing to Run. Showing waits for
 * tweenDelay, hiding starts without a delay.
 */
#include "ui/PanelElements.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvasGroup.h"

namespace GenericUI {

void PanelElementBase::Run(float delay, std::function<void(float)> update, std::function<void()> done) {
    // The kept id is what lets the next Run stop this tween; otherwise a show and a hide could
    // write the same value at once.
    platform::Tween::Cancel(tweenIndex);
    tweenIndex = platform::Tween::Value(gameObject(), 0, 1, tweenSeconds, std::move(update))
                     .SetEase(tweenCurve)
                     .SetDelay(delay)
                     .SetIgnoreTimeScale()
                     .OnComplete(std::move(done))
                     .Id();
}

platform::ui::UiCanvasGroup* PanelElementAlpha::Group() {
    // Kept after the first search, because the running tween asks for the group on its updates
    // too.
    if (cg_ == nullptr) cg_ = gameObject()->GetComponent<platform::ui::UiCanvasGroup>();
    if (cg_ == nullptr) cg_ = gameObject()->AddComponent<platform::ui::UiCanvasGroup>();
    return cg_;
}

void PanelElementAlpha::Initiate() {
    Group()->alpha = tweenDefaultAlpha;
    Group()->interactable = false;
    Group()->blocksRaycasts = false;
}

void PanelElementAlpha::FadeTo(float delay, float to, std::function<void()> done) {
    // Read at the call, not when the delay ends. A hide that interrupts a show at alpha 0.4 starts
    // from 0.4 and is at 0.2 when t is 0.5, yet still takes the full tweenSeconds.
    const float from = Group()->alpha;
    Run(
        delay, [this, from, to](float t) { Group()->alpha = platform::Lerp(from, to, t); }, std::move(done));
}

void PanelElementAlpha::Activate(std::function<void()> done) {
    // Input opens before the delay and the fade, so the panel can be used while it is still faint.
    Group()->interactable = true;
    Group()->blocksRaycasts = true;
    FadeTo(tweenDelay, tweenToAlpha, std::move(done));
}

void PanelElementAlpha::DeActivate(std::function<void()> done) {
    // Input closes first, so a panel that is fading out takes no more presses.
    Group()->interactable = false;
    Group()->blocksRaycasts = false;
    FadeTo(0, tweenDefaultAlpha, std::move(done));
}

platform::ui::RectTransform* PanelElementPosition::Rect() {
    auto* rect = gameObject()->GetComponent<platform::ui::RectTransform>();
    return rect != nullptr ? rect : gameObject()->AddComponent<platform::ui::RectTransform>();
}

void PanelElementPosition::Initiate() { Rect()->anchoredPosition = tweenDefaultLocalPosition; }

void PanelElementPosition::MoveTo(float delay, platform::Vec2 to, std::function<void()> done) {
    const platform::Vec2 from = Rect()->anchoredPosition;
    Run(
        delay, [this, from, to](float t) { Rect()->anchoredPosition = from + (to - from) * t; }, std::move(done));
}

void PanelElementPosition::Activate(std::function<void()> done) {
    MoveTo(tweenDelay, tweenToLocalPosition, std::move(done));
}
void PanelElementPosition::DeActivate(std::function<void()> done) {
    MoveTo(0, tweenDefaultLocalPosition, std::move(done));
}

void PanelElementScale::Initiate() { transform().localScale = tweenDefaultScale; }

void PanelElementScale::ScaleTo(float delay, platform::Vec3 to, std::function<void()> done) {
    // Both scales are 1, 1, 1 by default, so until they are set apart the tween runs its time with
    // no visible change.
    const platform::Vec3 from = transform().localScale;
    Run(
        delay, [this, from, to](float t) { transform().localScale = platform::Vec3::Lerp(from, to, t); },
        std::move(done));
}

void PanelElementScale::Activate(std::function<void()> done) { ScaleTo(tweenDelay, tweenToScale, std::move(done)); }
void PanelElementScale::DeActivate(std::function<void()> done) { ScaleTo(0, tweenDefaultScale, std::move(done)); }

}  // namespace GenericUI
