/*
 * Installs the art's layers and sky, then finds or makes one holder object and adds each art
 * component it lacks, so a repeated call refreshes the scene instead of doubling it. The style is
 * reloaded first because the clear colour is read from it. The dresser has to exist before the
 * curtain, which keeps a pointer to it.
 */
#include "art/GameSceneArt.h"

#include "art/ArtLayers.h"
#include "art/ArtStyle.h"
#include "art/BackgroundArt.h"
#include "art/CameraFit.h"
#include "art/MapBackdropArt.h"
#include "art/MapCurtain.h"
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
    // The clouds have no check of their own: they are added together with the background and taken
    // to be there whenever it is.
    if (holder->GetComponent<art::BackgroundArt>() == nullptr) {
        holder->AddComponent<art::BackgroundArt>();
        holder->AddComponent<art::SkyCloudsArt>();
    }
    auto* fit = holder->GetComponent<art::CameraFit>();
    if (fit == nullptr) fit = holder->AddComponent<art::CameraFit>();
    // Set on every call, so calling again with other options switches an existing fit on or off.
    fit->SetEnabled(options.fitCamera);
    if (holder->GetComponent<art::MapBackdropArt>() == nullptr) holder->AddComponent<art::MapBackdropArt>();
    auto* dresser = holder->GetComponent<art::SceneArtDresser>();
    if (dresser == nullptr) dresser = holder->AddComponent<art::SceneArtDresser>();
    dresser->DressAll();
    // After the dresser, so what it dresses at a frame's end is shown or hidden that frame.
    auto* curtain = holder->GetComponent<art::MapCurtain>();
    if (curtain == nullptr) curtain = holder->AddComponent<art::MapCurtain>();
    curtain->dresser = dresser;
    return dresser;
}
