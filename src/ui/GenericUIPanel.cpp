/*
 * Shows and hides a panel by starting its elements' animations and counting their callbacks; the
 * object goes back to its default state when the last callback of a hide has come in. SetShowPanel
 * changes the logical state, while SetIsVisuallyShowingPanel only takes a shown panel off screen
 * or brings it back, and both work through Activate and DeActivate. Those two share the generation
 * number, the pending count and the activity hold, and pass the change on to the linked panels.
 */
#include "ui/GenericUIPanel.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "ui/PanelElements.h"

namespace GenericUI {

void GenericUIBase::Initiate() {
    if (instantiated_) return;
    instantiated_ = true;
    panelElements_ = gameObject()->GetComponents<PanelElementBase>();
    if (!showPanel_) gameObject()->SetActive(defaultActiveState);
    for (PanelElementBase* element : panelElements_) element->Initiate();
}

void GenericUIBase::SetShowPanel(bool show) {
    if (inCascade_) return;  // reached again through its own activations
    if (show) {
        isVisuallyShowingPanel_ = true;
        if (!showPanel_) Activate();
    } else {
        // Cleared before DeActivate, since a panel without elements finishes inside that call and
        // ElementsDone reads this flag.
        isVisuallyShowingPanel_ = false;
        DeActivate();
    }
    // Set last, because DeActivate does nothing once this is false.
    showPanel_ = show;
}

void GenericUIBase::SetIsVisuallyShowingPanel(bool showing) {
    if (showPanel_) {
        if (showing) {
            Activate();
        } else {
            DeActivate();
        }
    }
    isVisuallyShowingPanel_ = showing;
}

void GenericUIBase::Activate() {
    Initiate();
    gameObject()->SetActive(true);
    const int generation = ++generation_;
    // Set before the loop, so that an element that calls back at once is counted.
    pendingElements_ = static_cast<int>(panelElements_.size());
    busy_ = world().activity().Hold("panel " + gameObject()->name());
    for (PanelElementBase* element : panelElements_)
        element->Activate([this, generation] { ElementsDone(generation); });
    if (panelElements_.empty()) ElementsDone(generation);
    Cascade(true);
}

void GenericUIBase::DeActivate() {
    Initiate();
    if (!showPanel_) return;
    const int generation = ++generation_;
    pendingElements_ = static_cast<int>(panelElements_.size());
    busy_ = world().activity().Hold("panel " + gameObject()->name());
    // The object goes inactive once, when the last element's hide animation is done.
    for (PanelElementBase* element : panelElements_)
        element->DeActivate([this, generation] { ElementsDone(generation); });
    if (panelElements_.empty()) ElementsDone(generation);
    Cascade(false);
}

void GenericUIBase::ElementsDone(int generation) {
    // If hide 2 starts while show 1 is still running, the late callbacks carrying 1 stop here and
    // leave the new count alone.
    if (generation != generation_) return;
    if (pendingElements_ > 0) --pendingElements_;
    if (pendingElements_ > 0) return;
    busy_ = platform::ActivityToken{};
    if (!isVisuallyShowingPanel_) gameObject()->SetActive(defaultActiveState);
}

void GenericUIBase::Cascade(bool show) {
    inCascade_ = true;
    for (GenericUIBase* panel : activations) {
        if (panel != nullptr) panel->SetShowPanel(show);
    }
    inCascade_ = false;
}

}  // namespace GenericUI
