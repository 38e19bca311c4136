#pragma once
// A control the player uses: it hears the pointer on its object, keeps a stack of interaction
// states (presses and hovers pile up, Default is always at the bottom) and has every interaction
// element below it animate the state on top. Hover and click are told, so the controller panels
// keep the pad's selection where the mouse is.
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace platform::ui {
class UiButton;
class UiCanvasGroup;
class UiSlider;
class UiToggle;
}  // namespace platform::ui

namespace GenericUI {

enum class UIInteractions { Default = 0, None = 1, OnPointerDown = 2, OnPointerEnter = 3, Click = 4 };

class InteractionElementBase;
class ToggleElementBase;

class GenericInteractiveUI : public platform::Component {
public:
    platform::Event<GenericInteractiveUI*> onInteractiveUIClicked;
    platform::Event<GenericInteractiveUI*> onInteractiveUIHover;

    virtual bool IsInteractable() const = 0;
    virtual void SetInteractable(bool interactable) = 0;

    void SetHidden(bool hidden);
    void SetFadedShow(bool active);
    void OnHoverOn();
    void OnHoverOff(bool removeAll);
    UIInteractions State() const { return uIInteractions_.back(); }
    // The control's own widget does what a press does (from the navigation's submit).
    virtual void Submit() {}

    void OnPointerDown(const platform::PointerEvent& e) override;
    void OnPointerUp(const platform::PointerEvent& e) override;
    void OnPointerEnter(const platform::PointerEvent& e) override;
    void OnPointerExit(const platform::PointerEvent& e) override;
    void OnPointerClick(const platform::PointerEvent& e) override;

protected:
    void Awake() override { Initiate(); }
    virtual void Initiate();
    void PlayAll(UIInteractions state);
    void RemoveFirst(UIInteractions state);
    platform::ui::UiCanvasGroup* Group();

    bool isInteractable_ = true;
    bool instantiated_ = false;

private:
    std::vector<InteractionElementBase*> elements_;
    std::vector<UIInteractions> uIInteractions_{UIInteractions::Default};
    platform::ui::UiCanvasGroup* cg_ = nullptr;
};

class GenericUIButton : public GenericInteractiveUI {
public:
    platform::ui::UiButton* Btn();
    bool IsInteractable() const override { return isInteractable_; }
    void SetInteractable(bool interactable) override;
    void Submit() override;

private:
    platform::ui::UiButton* btn_ = nullptr;
};

class GenericUISlider : public GenericInteractiveUI {
public:
    platform::ui::UiSlider* Slider();
    bool IsInteractable() const override { return isInteractable_; }
    void SetInteractable(bool interactable) override;

private:
    platform::ui::UiSlider* slider_ = nullptr;
};

class GenericUIToggle : public GenericInteractiveUI {
public:
    platform::ui::UiToggle* Tgl();
    bool IsInteractable() const override { return isInteractable_; }
    void SetInteractable(bool interactable) override;
    bool IsOn() const;
    // Shows the state on the toggle's elements.
    void ToggleChanged(bool isOn);
    void Submit() override;

protected:
    void Initiate() override;

private:
    std::vector<ToggleElementBase*> toggleElements_;
    platform::ui::UiToggle* tgl_ = nullptr;
    platform::Connection changed_;
};

// Plays the press animation of whatever it sits on; never a control of its own.
class CustomAnimation : public GenericInteractiveUI {
public:
    bool IsInteractable() const override { return false; }
    void SetInteractable(bool interactable) override { isInteractable_ = interactable; }
    void PlayCustomClick() { PlayAll(UIInteractions::Click); }
};

}  // namespace GenericUI
