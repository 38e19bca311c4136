/*
 * Gives the menu's buttons, sliders and switches common hover, press and fade behaviour on top of
 * the platform's widgets. Pointer events add and remove entries in uIInteractions_, and PlayAll
 * then hands the current state to the elements that Initiate gathered. Each kind of control
 * overrides SetInteractable to keep its widget and isInteractable_ in step, since the pointer
 * handlers test only the latter.
 */
#include "ui/GenericInteractiveUI.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiToggle.h"
#include "ui/InteractionElements.h"
#include "ui/ToggleElements.h"

namespace GenericUI {
namespace {
// Finds the component or adds it, then remembers it. Calling an accessor built on this, such as
// Btn() or Group(), can therefore change the object.
template <class T>
T* Own(platform::GameObject* object, T*& cached) {
    if (cached == nullptr) cached = object->GetComponent<T>();
    if (cached == nullptr) cached = object->AddComponent<T>();
    return cached;
}
}  // namespace

void GenericInteractiveUI::Initiate() {
    if (instantiated_) return;
    instantiated_ = true;
    elements_ = gameObject()->GetComponentsInChildren<InteractionElementBase>(true);
}

platform::ui::UiCanvasGroup* GenericInteractiveUI::Group() { return Own(gameObject(), cg_); }

void GenericInteractiveUI::PlayAll(UIInteractions state) {
    for (InteractionElementBase* element : elements_) element->PlayTweenUIInteractionTween(state);
}

// Takes out one entry per call: Default, OnPointerEnter, OnPointerEnter keeps one OnPointerEnter.
// A state not in the list changes nothing.
void GenericInteractiveUI::RemoveFirst(UIInteractions state) {
    // The first entry (Default) always stays.
    const auto found = std::find(uIInteractions_.begin() + 1, uIInteractions_.end(), state);
    if (found != uIInteractions_.end()) uIInteractions_.erase(found);
}

void GenericInteractiveUI::SetHidden(bool hidden) {
    gameObject()->SetActive(!hidden);
    Group()->blocksRaycasts = !hidden;
    Group()->interactable = !hidden;
    SetInteractable(!hidden);
}

// Unlike SetHidden, this leaves the object active: it stays visible at 0.4 alpha but takes no
// input.
void GenericInteractiveUI::SetFadedShow(bool active) {
    Group()->alpha = active ? 1.0f : 0.4f;
    Group()->blocksRaycasts = active;
    Group()->interactable = active;
    SetInteractable(active);
}

void GenericInteractiveUI::OnHoverOn() {
    uIInteractions_.push_back(UIInteractions::OnPointerEnter);
    PlayAll(State());
    onInteractiveUIHover.Invoke(this);
}

void GenericInteractiveUI::OnHoverOff(bool removeAll) {
    if (removeAll) {
        // Starting at the second entry spares Default: Default, OnPointerEnter, OnPointerDown,
        // OnPointerEnter becomes Default, OnPointerDown.
        uIInteractions_.erase(
            std::remove(uIInteractions_.begin() + 1, uIInteractions_.end(), UIInteractions::OnPointerEnter),
            uIInteractions_.end());
    } else {
        RemoveFirst(UIInteractions::OnPointerEnter);
    }
    PlayAll(State());
}

void GenericInteractiveUI::OnPointerDown(const platform::PointerEvent&) {
    if (!isInteractable_) return;
    uIInteractions_.push_back(UIInteractions::OnPointerDown);
    PlayAll(State());
}

void GenericInteractiveUI::OnPointerUp(const platform::PointerEvent&) {
    if (!isInteractable_) return;
    RemoveFirst(UIInteractions::OnPointerDown);
    PlayAll(State());
}

void GenericInteractiveUI::OnPointerEnter(const platform::PointerEvent&) {
    if (isInteractable_) OnHoverOn();
}

void GenericInteractiveUI::OnPointerExit(const platform::PointerEvent&) {
    if (isInteractable_) OnHoverOff(false);
}

void GenericInteractiveUI::OnPointerClick(const platform::PointerEvent&) {
    if (!isInteractable_) return;
    // Click is played once and never enters the list, so the hover and press states stay as they
    // were.
    PlayAll(UIInteractions::Click);
    onInteractiveUIClicked.Invoke(this);
}

platform::ui::UiButton* GenericUIButton::Btn() { return Own(gameObject(), btn_); }

void GenericUIButton::SetInteractable(bool interactable) {
    Btn()->interactable = interactable;
    isInteractable_ = interactable;
}

void GenericUIButton::Submit() {
    if (IsInteractable()) Btn()->Press();
}

platform::ui::UiSlider* GenericUISlider::Slider() { return Own(gameObject(), slider_); }

void GenericUISlider::SetInteractable(bool interactable) {
    Slider()->interactable = interactable;
    isInteractable_ = interactable;
}

platform::ui::UiToggle* GenericUIToggle::Tgl() { return Own(gameObject(), tgl_); }

void GenericUIToggle::SetInteractable(bool interactable) {
    Tgl()->interactable = interactable;
    isInteractable_ = interactable;
}

// Reads tgl_ directly because Tgl() could add a component. Until Tgl() has been called the answer
// is false.
bool GenericUIToggle::IsOn() const { return tgl_ != nullptr && tgl_->isOn(); }

void GenericUIToggle::Initiate() {
    // Tested here too, before the base call sets the flag; otherwise a second call would gather
    // the elements and connect again.
    if (instantiated_) return;
    GenericInteractiveUI::Initiate();
    toggleElements_ = gameObject()->GetComponentsInChildren<ToggleElementBase>(true);
    changed_ = Tgl()->onValueChanged.Connect([this](bool on) { ToggleChanged(on); });
}

void GenericUIToggle::ToggleChanged(bool isOn) {
    // Makes sure the elements are gathered before they are told; once that is done the call
    // returns at once.
    Initiate();
    for (ToggleElementBase* element : toggleElements_) {
        if (isOn) {
            element->ToggleOn();
        } else {
            element->ToggleOff();
        }
    }
}

void GenericUIToggle::Submit() {
    if (IsInteractable()) Tgl()->SetIsOn(!Tgl()->isOn());
}

}  // namespace GenericUI
