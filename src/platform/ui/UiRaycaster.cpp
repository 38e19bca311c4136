/*
 * Answers the pointer system's hit test for screen interfaces. Live canvases are tried from the
 * highest sortingOrder down; in each, Walk goes through the tree and keeps overwriting its find,
 * so the last match in drawing order wins. The first canvas with a find ends the search, and the
 * find is passed up to the nearest Selectable.
 */
#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/input/PointerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ScreenCanvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiCanvasGroup.h"
#include "platform/ui/UiGraphic.h"

namespace platform::ui {
namespace {

// The last graphic in drawing order (children after parents, later siblings after earlier) that
// contains the point.
void Walk(GameObject* object, Vec2 point, GameObject*& found) {
    if (!object->activeSelf()) return;
    for (const auto* group : object->GetComponents<UiCanvasGroup>()) {
        // Returning here drops the whole subtree, so a group further down cannot turn the pointer
        // back on.
        if (!group->blocksRaycasts) return;
    }
    for (const auto* graphic : object->GetComponents<UiGraphic>()) {
        if (graphic->raycastTarget && graphic->enabled() && graphic->visible &&
            graphic->rect()->Resolve().Contains(point)) {
            found = object;
        }
    }
    for (GameObject* child : object->children()) Walk(child, point, found);
}

}  // namespace

UiRaycaster::UiRaycaster(World& world) : world_(world) {
    world.Get<PointerSystem>().SetScreenHitTest([this](Vec2 p) { return HitTest(p); });
}

GameObject* UiRaycaster::HitTest(Vec2 pointerPixels) const {
    std::vector<ScreenCanvas*> canvases = world_.Get<ScreenCanvasList>().Live();
    // Stable, so canvases of equal order stay in the order they woke.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const ScreenCanvas* a, const ScreenCanvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (ScreenCanvas* canvas : canvases) {
        GameObject* found = nullptr;
        Walk(canvas->gameObject(), canvas->FromPointer(pointerPixels), found);
        if (found == nullptr) continue;
        for (GameObject* o = found; o != nullptr; o = o->parent()) {
            // Interactable or not, the control is returned, so a disabled button still takes the
            // pointer rather than passing it on.
            if (o->GetComponent<Selectable>() != nullptr) return o;
        }
        return found;
    }
    return nullptr;
}

}  // namespace platform::ui
