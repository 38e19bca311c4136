#pragma once
// The one scene-loading service of the run: loads a scene in the background behind a loading
// panel with a fill bar, plays the intro and ending music on its own player and fades it. It
// lives on the object "GameLoader" of the first scene, kept across scene changes.
//
// One load at a time: a request made while a load runs is refused (and logged), never queued.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class GameLoad : public platform::Component {
public:
    enum class LoadSceneType : std::int32_t { intro = 0, main = 1, end = 2, mainFromEnd = 3 };

    static platform::WorldLocal<GameLoad*> gLoad;
    static platform::WorldLocal<bool> LoadingINProgress;

    // Forwards to the instance's LoadScene; without an instance the scene loads at once.
    // False when the request is refused.
    static bool LoadAScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad = {});
    bool LoadScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad = {});
    static bool IsLoading() { return LoadingINProgress; }

    void WatchedIntro();
    void TurnDownVolume();
    static void VolumeChange();
    void PlayIntroAudio();
    static void PlayEndingTheme();
};
