/*
 * Gates presses and holds on IsInteractable, while hover is tracked even on a disabled control.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/UiCanvasGroup.h"

namespace platform::ui {

bool Selectable::IsInteractable() const { return interactable && UiCanvasGroup::AllowsInput(gameObject()); }

void Selectable::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    held_ = true;
    PointerHeld(e);
}

// Not gated: a control made non-interactable while held must still let go on release.
void Selectable::OnPointerUp(const PointerEvent&) { held_ = false; }
void Selectable::OnPointerEnter(const PointerEvent&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEvent&) { hovered_ = false; }

void Selectable::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) Press();
}

}  // namespace platform::ui
