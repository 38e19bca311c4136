/*
 * Shows overlays by switching their objects on and off under one parent object, which has to be
 * active for them to be seen. The parent starts inactive, and the Show methods activate it;
 * HideShadows switches off only the overlays.
 */
#include "effects/DullScreen.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

void DullScreen::Awake() { gameObject()->SetActive(false); }

void DullScreen::HideShadows() {
    if (AllDull != nullptr) AllDull->SetActive(false);
    for (platform::GameObject* shadow : shadows) {
        if (shadow != nullptr) shadow->SetActive(false);
    }
}

void DullScreen::ShowDull(int num) {
    HideShadows();
    if (num < 0 || num >= kShadows) return;
    gameObject()->SetActive(true);
    if (platform::GameObject* shadow = shadows[static_cast<std::size_t>(num)]) shadow->SetActive(true);
}

void DullScreen::ShowAllDull() {
    gameObject()->SetActive(true);
    if (AllDull != nullptr) AllDull->SetActive(true);
}

void DullScreen::RemoveShadow() { world().Destroy(gameObject()); }

void DullScreen::ShowDullFor(int num, float seconds) {
    ShowDull(num);
    // Ends the earlier countdown, which would otherwise hide the new shadow too soon: a 5 s call
    // followed 2 s later by another would go dark after 3 s.
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideAfter(seconds));
}

platform::Routine DullScreen::HideAfter(float seconds) {
    co_await platform::Seconds{seconds};
    HideShadows();
}

int DullScreen::Shown() const {
    if (!gameObject()->activeInHierarchy()) return -1;
    for (int i = 0; i < kShadows; ++i) {
        const platform::GameObject* shadow = shadows[static_cast<std::size_t>(i)];
        if (shadow != nullptr && shadow->activeSelf()) return i;
    }
    return -1;
}
