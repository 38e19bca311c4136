#pragma once
// Makes the menus' pieces on a screen canvas: panels that fade and grow in, buttons with a
// label, rows with a label and a switch or a slider, small labelled chips. Each control gets its
// interaction look (a gentle grow on hover, a press), and each panel its own highlight for the
// keys and pads.
#include <string>

#include "platform/core/Math.h"
#include "ui/LocalisedText.h"

namespace platform {
class GameObject;
class World;
namespace ui {
class RectTransform;
class UiText;
}  // namespace ui
}  // namespace platform
namespace GenericUI {
class GenericUIButton;
class GenericUIPanel;
class GenericUISlider;
class GenericUIToggle;
}  // namespace GenericUI
class ControllerPanel;

namespace MenuWidgets {

platform::GameObject* MakeCanvas(platform::World& world, const std::string& name, int sortingOrder);
platform::GameObject* MakeRect(platform::GameObject* parent, const std::string& name);
// A full-window shade that also keeps the pointer off the scene beneath.
GenericUI::GenericUIPanel* MakeDimmer(platform::GameObject* canvas, const std::string& name);
// A centred panel of that size (shrunk to fit a smaller window) with a title at its top.
ControllerPanel* MakePanel(platform::GameObject* canvas, const std::string& name, const Words& title,
                           platform::Vec2 size);
platform::ui::UiText* MakeText(platform::GameObject* parent, const std::string& name, const Words& text, float size,
                               platform::Color color);
GenericUI::GenericUIButton* MakeButton(platform::GameObject* parent, const std::string& name, const Words& label,
                                       bool primary);
GenericUI::GenericUIToggle* MakeToggleRow(platform::GameObject* parent, const std::string& name, const Words& label);
GenericUI::GenericUISlider* MakeSliderRow(platform::GameObject* parent, const std::string& name, const Words& label);
// A row with a label and room on its right for `count` chips of that size; the chips go under
// the object it answers.
platform::GameObject* MakeChipRow(platform::GameObject* parent, const std::string& name, const Words& label, int count,
                                  platform::Vec2 chipSize);
// A small labelled switch that lights up when on (one of a row of choices).
GenericUI::GenericUIToggle* MakeChip(platform::GameObject* parent, const std::string& name, const Words& label);

}  // namespace MenuWidgets
