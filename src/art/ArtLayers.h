#pragma once
// The sorting layers of the dressed scene, bottom first. The dressing installs this list on the
// render system; "Default" sits just above the sky so undressed drawables stay visible.
#include <string>
#include <vector>

#include "platform/ui/ScreenUiLayer.h"

namespace art {

inline constexpr const char* kLayerSky = "ArtSky";
inline constexpr const char* kLayerScenery = "ArtScenery";  // statues, the girl
inline constexpr const char* kLayerCells = "ArtCells";
inline constexpr const char* kLayerSeeds = "ArtSeeds";
inline constexpr const char* kLayerOverSeeds = "ArtOverSeeds";  // bubbles, flower stars on seeds
inline constexpr const char* kLayerLine = "ArtLine";
inline constexpr const char* kLayerInterface = "ArtInterface";
inline constexpr const char* kLayerEffects = "ArtEffects";  // spirits, reward particles
inline constexpr const char* kLayerPanel = "ArtPanel";      // the win panel over everything
inline constexpr const char* kLayerMap = "ArtMap";          // the world map: its buttons, the girl on it
inline constexpr const char* kLayerMapOver = "ArtMapOver";  // over the map: ring, arrows, guide, bursts
inline constexpr const char* kLayerVeil = "ArtVeil";  // the vignette and the tutorial's darkening, under the menus

inline std::vector<std::string> SortingLayers() {
    return {kLayerSky,     "Default",
            kLayerScenery, kLayerCells,
            kLayerSeeds,   kLayerOverSeeds,
            kLayerLine,    kLayerInterface,
            kLayerEffects, kLayerPanel,
            kLayerMap,     kLayerMapOver,
            kLayerVeil,    platform::ui::kScreenUiLayer};
}

}  // namespace art
