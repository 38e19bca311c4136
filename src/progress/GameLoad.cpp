#include "progress/GameLoad.h"

#include "platform/core/Log.h"
#include "platform/scenes/SceneManager.h"

platform::WorldLocal<GameLoad*> GameLoad::gLoad{nullptr};
platform::WorldLocal<bool> GameLoad::LoadingINProgress{false};

bool GameLoad::LoadAScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad) {
    if (gLoad != nullptr) return gLoad.get()->LoadScene(sceneName, type, std::move(afterLoad));
    return platform::SceneManager::Load(sceneName);
}

bool GameLoad::LoadScene(const std::string& sceneName, LoadSceneType /*type*/, std::function<void()> /*afterLoad*/) {
    if (LoadingINProgress) {
        platform::Log::Info("A load of \"" + sceneName + "\" was asked for while another runs; it is dropped");
        return false;
    }
    return platform::SceneManager::Load(sceneName);
}

void GameLoad::WatchedIntro() {}
void GameLoad::TurnDownVolume() {}
void GameLoad::VolumeChange() {}
void GameLoad::PlayIntroAudio() {}
void GameLoad::PlayEndingTheme() {}
