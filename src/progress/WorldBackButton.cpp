/*
 * Shows and hides the map's back button and sends a press to one of two callbacks by the current
 * mode. MStart stores the callbacks and connects the click, and SetShown is the one place that
 * changes visibility.
 */
#include "progress/WorldBackButton.h"

#include "audio/SoundController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "ui/GenericUIPanel.h"

void WorldBackButton::MStart(std::function<void()> act1, std::function<void()> act2) {
    method1 = std::move(act1);
    method2 = std::move(act2);
    if (_btn != nullptr) clicked_ = _btn->onClick.Connect([this] { ButtonClicked(); });
}

void WorldBackButton::OnDestroy() { clicked_.Disconnect(); }

void WorldBackButton::ButtonClicked() {
    // Leaves before the sound and the hiding, so a press during a level changes nothing.
    if (mode == WorldBtnMode::InGame) return;
    audio::SoundController::Instance().PlayStaticSFXClip(audio::Effect::InterfaceClick, false);
    const WorldBtnMode was = mode;
    // Hidden before the callback runs, so a callback that calls ShowButton for the next view
    // leaves the button visible.
    HideButton(was);
    if (was == WorldBtnMode::World) {
        if (method1) method1();
    } else if (method2) {
        method2();
    }
}

void WorldBackButton::ShowButton(WorldBtnMode newMode) {
    // The mode is updated even when the button is already showing; only the visibility change is
    // skipped.
    mode = newMode;
    if (!showing) SetShown(true);
}

void WorldBackButton::HideButton(WorldBtnMode newMode) {
    mode = newMode;
    if (showing) SetShown(false);
}

void WorldBackButton::SetShown(bool shown) {
    showing = shown;
    if (_panel != nullptr) {
        _panel->SetShowPanel(shown);
    } else if (_btn != nullptr) {
        _btn->gameObject()->SetActive(shown);
    }
}

void WorldBackButton::Interactable(bool interactable) {
    if (_btn != nullptr) _btn->interactable = interactable;
}

// Without a button the answer is false.
bool WorldBackButton::IsInteractable() const { return _btn != nullptr && _btn->interactable; }
