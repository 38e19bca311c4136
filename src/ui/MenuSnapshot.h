#pragma once
// The menus as a dump shows them: the open panel's name and the player's settings.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class World;
}

// The open menu or end panel, or none.
std::optional<std::string> OpenMenuName(platform::World& world);
// {"sound","music","vibration","hints","binauralVolume","language","layout"}, or none without a menu.
std::optional<nlohmann::ordered_json> MenuSettingsJson(platform::World& world);
