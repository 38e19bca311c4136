/*
 * Walks from an object up through its parents and refuses as soon as one group on the way has the
 * asked switch off, so an inner group cannot reopen what an outer one closed; a null object is
 * allowed.
 */
#include "platform/ui/UiCanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace platform::ui {

bool UiCanvasGroup::AllowsInput(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->parent()) {
        for (const auto* group : o->GetComponents<UiCanvasGroup>()) {
            if (!group->interactable) return false;
        }
    }
    return true;
}

bool UiCanvasGroup::AllowsRaycasts(const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->parent()) {
        for (const auto* group : o->GetComponents<UiCanvasGroup>()) {
            if (!group->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace platform::ui
