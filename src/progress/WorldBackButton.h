#pragma once
// The map's on-screen back button: in world view it runs the map's return (skipping the levels'
// hiding), in level view it goes back to the worlds, during a level it does nothing. It keeps
// the mode it was last shown or hidden in.
#include <functional>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "progress/WorldBtnMode.h"

namespace platform::ui {
class UiButton;
}
namespace GenericUI {
class GenericUIPanel;
}

class WorldBackButton : public platform::Component {
public:
    platform::ui::UiButton* _btn = nullptr;
    GenericUI::GenericUIPanel* _panel = nullptr;  // shows and hides the button; without one the object does
    std::function<void()> method1;                // world view
    std::function<void()> method2;                // level view
    WorldBtnMode mode = WorldBtnMode::World;
    bool showing = false;

    void MStart(std::function<void()> act1, std::function<void()> act2);
    void ShowButton(WorldBtnMode newMode);
    void HideButton(WorldBtnMode newMode);
    void Interactable(bool interactable);
    bool IsInteractable() const;
    void ButtonClicked();

protected:
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    platform::Connection clicked_;
};
