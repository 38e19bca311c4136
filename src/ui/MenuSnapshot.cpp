/*
 * Reads the menu controller of a given world and reports its open panel and settings. Both
 * functions find it through MenusOf and answer nullopt when there is none.
 */
#include "ui/MenuSnapshot.h"

#include <cmath>

#include "board/XManager.h"
#include "platform/scene/World.h"
#include "ui/GameGUI.h"

namespace {
GameGUI* MenusOf(platform::World& world) {
    GameGUI* gui = GameGUI::instance;
    // The shared instance may belong to another world, so it counts only when its world matches;
    // otherwise this world is searched.
    if (gui == nullptr || &gui->world() != &world) gui = world.FindObjectOfType<GameGUI>(true);
    return gui;
}
}  // namespace

std::optional<std::string> OpenMenuName(platform::World& world) {
    if (GameGUI* gui = MenusOf(world)) {
        if (auto name = gui->OpenPanelName()) return name;
    }
    return std::nullopt;
}

std::optional<nlohmann::ordered_json> MenuSettingsJson(platform::World& world) {
    GameGUI* gui = MenusOf(world);
    if (gui == nullptr) return std::nullopt;
    const MenuSettings::Values& v = gui->settings().values();
    nlohmann::ordered_json j;
    j["sound"] = v.sfxOn;
    j["music"] = v.musicOn;
    j["vibration"] = v.vibrationOn;
    // Without a board manager to ask, hints are reported as on.
    j["hints"] = gui->_Xmanager == nullptr || gui->_Xmanager->hintActive;
    // Rounded again in double, because 0.35f widened directly would print as 0.3499999940395355.
    j["binauralVolume"] = static_cast<double>(std::lround(v.binauralVolume * 100.0f)) / 100.0;
    j["language"] = std::string(MenuSettings::kLanguages[static_cast<std::size_t>(v.language)]);
    j["layout"] = GameGUI::CurrentMenuType() == MenuType::Controller ? "Controller" : "Normal";
    return j;
}
