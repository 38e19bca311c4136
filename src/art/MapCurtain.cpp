/*
 * Compares the map's showing state and the dresser's count with those last applied, once a frame,
 * and resets the visibility of the listed layers' drawables only when a change matters.
 */
#include "art/MapCurtain.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "art/ArtLayers.h"
#include "art/MapView.h"
#include "art/SceneArtDresser.h"
#include "platform/render/Drawable.h"
#include "platform/scene/World.h"

namespace art {

namespace {

// A drawable whose layer is in neither list keeps whatever visibility it has, so a new layer must
// be added here to be switched.
constexpr std::array<std::string_view, 8> kRoundLayers{kLayerScenery, kLayerCells,     kLayerSeeds,   kLayerOverSeeds,
                                                       kLayerLine,    kLayerInterface, kLayerEffects, kLayerPanel};
constexpr std::array<std::string_view, 2> kMapLayers{kLayerMap, kLayerMapOver};

template <std::size_t N>
bool OnLayer(const platform::Drawable& drawable, const std::array<std::string_view, N>& layers) {
    return std::find(layers.begin(), layers.end(), drawable.sortingLayer) != layers.end();
}

}  // namespace

void MapCurtain::LateUpdate() {
    const bool shown = ReadMap().showing;
    const int dressed = dresser != nullptr ? dresser->attached() : 0;
    // Only the map hides what is dressed later (seeds come and go all through a level).
    if (applied_ && shown == mapShown_ && (dressed == dressed_ || !shown)) return;
    // Stored before Apply, which reads mapShown_. The first call always gets here because applied_
    // starts false.
    mapShown_ = shown;
    dressed_ = dressed;
    applied_ = true;
    Apply();
}

void MapCurtain::Apply() {
    for (platform::Drawable* drawable : world().FindObjectsOfType<platform::Drawable>(true)) {
        if (OnLayer(*drawable, kRoundLayers)) drawable->visible = !mapShown_;
        if (OnLayer(*drawable, kMapLayers)) drawable->visible = mapShown_;
    }
}

}  // namespace art
