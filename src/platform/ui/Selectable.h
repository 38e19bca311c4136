#pragma once
// A control the player presses: it takes the pointer's events when interactable (and when no
// canvas group above it says otherwise), and remembers whether it is hovered or held.
#include "platform/scene/Component.h"

namespace platform::ui {

class Selectable : public Component {
public:
    bool interactable = true;
    bool hovered() const { return hovered_; }
    bool held() const { return held_; }
    bool IsInteractable() const;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    // What a press does, from the pointer or from the navigation's submit.
    virtual void Press() {}

protected:
    virtual void PointerHeld(const PointerEvent&) {}

private:
    bool hovered_ = false;
    bool held_ = false;
};

}  // namespace platform::ui
