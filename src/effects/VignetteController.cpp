/*
 * Drives the intensity with one tween at a time, whose id in tween_ lets a new fade or the
 * component's destruction cancel it. Start and both static calls go through FadeTo; the static
 * ones do nothing while no instance is published.
 */
#include "effects/VignetteController.h"

#include "platform/tween/Tween.h"

platform::WorldLocal<VignetteController*> VignetteController::instance;

void VignetteController::Awake() { instance = this; }

void VignetteController::OnDestroy() {
    platform::Tween::Cancel(tween_);
    if (instance.get() == this) instance = nullptr;
}

void VignetteController::Start() {
    vignette.intensity = 0;
    FadeTo(maxVig, 3.0f, true);
}

void VignetteController::FadeTo(float to, float seconds, bool eased, float hold) {
    constexpr float kBackSeconds = 2.5f;
    platform::Tween::Cancel(tween_);
    // Starts from the present intensity, so a fade that interrupts another does not jump.
    auto tween = platform::Tween::Value(gameObject(), vignette.intensity, to, seconds,
                                        [this](float v) { vignette.intensity = v; });
    if (eased) tween.SetEase(platform::Ease::OutCubic);
    // A negative hold leaves the intensity at its target, while 0 starts the return at once.
    if (hold >= 0) {
        tween.OnComplete([this, to, hold] {
            // Storing the return's id lets a later fade cancel it even while it waits out the
            // hold.
            tween_ = platform::Tween::Value(gameObject(), to, maxVig, kBackSeconds,
                                            [this](float v) { vignette.intensity = v; })
                         .SetEase(platform::Ease::InOutCubic)
                         .SetDelay(hold)
                         .Id();
        });
    }
    tween_ = tween.Id();
}

void VignetteController::RemoveVig() {
    if (VignetteController* v = instance) v->FadeTo(0, 1.8f, false);
}

void VignetteController::FadeToShare(float times, float seconds, float hold) {
    if (VignetteController* v = instance) v->FadeTo(v->maxVig * times, seconds, true, hold);
}
