#include "art/GameSceneArt.h"

#include "art/ArtLayers.h"
#include "art/ArtStyle.h"
#include "art/BackgroundArt.h"
#include "art/CameraFit.h"
#include "art/SceneArtDresser.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

art::SceneArtDresser* DressGameScene(platform::World& world, const ArtOptions& options) {
    ArtStyle::Reload();
    auto& render = world.Get<platform::RenderSystem>();
    render.SetSortingLayers(art::SortingLayers());
    render.clearColor = ArtStyle::Get().skyBottom;

    platform::GameObject* holder = world.Find("SceneArt", true);
    if (holder == nullptr) holder = world.Create("SceneArt");
    if (holder->GetComponent<art::BackgroundArt>() == nullptr) holder->AddComponent<art::BackgroundArt>();
    auto* fit = holder->GetComponent<art::CameraFit>();
    if (fit == nullptr) fit = holder->AddComponent<art::CameraFit>();
    fit->SetEnabled(options.fitCamera);
    auto* dresser = holder->GetComponent<art::SceneArtDresser>();
    if (dresser == nullptr) dresser = holder->AddComponent<art::SceneArtDresser>();
    dresser->DressAll();
    return dresser;
}
