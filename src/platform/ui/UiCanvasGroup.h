#pragma once
// A canvas group with the two switches a screen interface needs besides its alpha: whether the
// controls under it take input, and whether it catches the pointer at all.
#include "platform/render/CanvasGroup.h"

namespace platform::ui {

class UiCanvasGroup : public CanvasGroup {
public:
    bool interactable = true;
    bool blocksRaycasts = true;

    // Every group from the object up to its canvas allows it.
    static bool AllowsInput(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace platform::ui
