/*
 * Switches the arrow's animator flag at once and changes its colour over time through a routine.
 * Show and Hide share the one handle tinting_, so at most one delayed colour change is pending.
 */
#include "progress/MapArrow.h"

#include "platform/anim/Animator.h"
#include "platform/scene/World.h"

namespace {
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr float kFadeBackDelay = 2.2f;
constexpr float kFadeBackTime = 1.2f;
constexpr float kHiddenTintDelay = 0.3f;
}  // namespace

void MapArrow::Show(int index, platform::Color tint, bool fadeToWhite) {
    // Without this, the delayed tint of an earlier Hide could recolour the arrow just shown.
    StopRoutine(tinting_);
    shown = true;
    colourIndex = index;
    colour = tint;
    if (_Anim != nullptr) _Anim->SetBool("ShowArrow", true);
    if (fadeToWhite) tinting_ = StartRoutine(FadeBack());
}

void MapArrow::Hide(int index, platform::Color tint) {
    StopRoutine(tinting_);
    shown = false;
    colourIndex = index;
    if (_Anim != nullptr) _Anim->SetBool("ShowArrow", false);
    tinting_ = StartRoutine(TintLater(tint));
}

platform::Routine MapArrow::FadeBack() {
    co_await platform::Seconds{kFadeBackDelay};
    const platform::Color from = colour;
    const double start = world().clock().time;
    // Progress comes from the clock, not from counted frames: 0.6 s into the fade, t is 0.5.
    for (float t = 0; t < 1; t = static_cast<float>((world().clock().time - start) / kFadeBackTime)) {
        colour = platform::Color::Lerp(from, kWhite, t);
        co_await platform::NextFrame{};
    }
    // The loop ends once t reaches 1 without applying it, so the exact white is set here.
    colour = kWhite;
}

platform::Routine MapArrow::TintLater(platform::Color tint) {
    co_await platform::Seconds{kHiddenTintDelay};
    colour = tint;
}
