/*
 * Joins a switch widget to a stored value and a sound. After Bind, the widget's own change goes
 * through SetToggleValSound and then out on `changed`, so listeners find isON() already up to
 * date.
 */
#include "ui/ToggleControl.h"

#include "audio/SoundController.h"
#include "platform/scene/World.h"
#include "platform/ui/UiToggle.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/MenuSounds.h"

namespace {
constexpr double kQuietAfterLoad = 2.0;
constexpr double kQuietBetweenFlips = 0.1;
}  // namespace

void ToggleControl::Bind(GenericUI::GenericUIToggle* toggle, bool initial) {
    toggleUI_ = toggle;
    quietUntil_ = world().clock().unscaledTime + kQuietAfterLoad;
    SetToggleValNoSound(initial);
    widgetChanged_ = toggle->Tgl()->onValueChanged.Connect([this](bool on) {
        SetToggleValSound(on);
        changed.Invoke(on);
    });
}

void ToggleControl::Show(bool val) {
    isON_ = val;
    if (toggleUI_ == nullptr) return;
    // A notifying set would come back through the handler connected in Bind.
    toggleUI_->Tgl()->SetIsOnWithoutNotify(val);
    toggleUI_->ToggleChanged(val);
}

void ToggleControl::SetToggleValSound(bool val) {
    const double now = world().clock().unscaledTime;
    // After a sound at 5.0 s, a flip at 5.05 s is silent but still shown, and does not lengthen
    // the quiet time.
    if (now >= quietUntil_) {
        audio::SoundController::Instance().PlayNewSound(val ? MenuSounds::kToggleOn : MenuSounds::kToggleOff);
        quietUntil_ = now + kQuietBetweenFlips;
    }
    Show(val);
}

void ToggleControl::SetToggleValNoSound(bool val) { Show(val); }
