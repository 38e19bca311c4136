#pragma once
// The menus' part of the input actions: the Menu map's presses (arrows, Return, Space and Z,
// Backspace, Escape; the pad's stick, d-pad, South, East and Start) become the screen
// interface's navigation commands, and a pad coming or going tells the menu controller, which
// picks its layout by it.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class ControllerInput;
class GameGUI;

class MenuInput : public platform::Component {
public:
    GameGUI* _GameGUI = nullptr;  // set by the scene

    MenuInput();
    ~MenuInput() override;

protected:
    void Awake() override;
    void Start() override { TellPads(); }  // the scene has set the menu controller by now
    void OnEnable() override;
    void OnDisable() override;

private:
    void TellPads() const;

    std::unique_ptr<ControllerInput> input_;
    std::vector<platform::Connection> connections_;
};
