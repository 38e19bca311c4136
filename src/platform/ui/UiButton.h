/*
 * Raises onClick for a press; Press checks interactability itself, since callers may skip
 * OnPointerClick.
 */
#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class UiButton : public Selectable {
public:
    Event<> onClick;
    void Press() override {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace platform::ui
