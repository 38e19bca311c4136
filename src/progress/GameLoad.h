#pragma once
// The one scene-loading service of the run: loads a scene in the background behind a loading
// panel with a fill bar, plays the intro and ending music on its own player and fades it. It
// lives on the object "GameLoader" of the first scene, kept across scene changes; a second one
// removes its own object.
//
// One load at a time: a request made while a load runs is refused (and logged), never queued.
// While a load runs it holds the world busy, so a script's `idle` waits for it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"

namespace platform {
class World;
class Animator;
class AsyncOperation;
class AudioPlayer;
namespace ui {
class RectTransform;
}
}  // namespace platform
namespace GenericUI {
class GenericUIPanel;
}

class GameLoad : public platform::Component {
public:
    enum class LoadSceneType : std::int32_t { intro = 0, main = 1, end = 2, mainFromEnd = 3 };

    static platform::WorldLocal<GameLoad*> gLoad;
    static platform::WorldLocal<bool> LoadingINProgress;

    // Set by the scene builder.
    GenericUI::GenericUIPanel* UIPanel = nullptr;
    platform::ui::RectTransform* fillImage = nullptr;  // stretched across its track by the fill
    platform::Animator* _NarrativeAnim = nullptr;

    float fadeInTime = 0.6f;
    float fadeOutTime = 0.5f;
    float endingFadeInTime = 1.5f;
    float endingFadeOutTime = 1.0f;
    float tweenTimeFromAnimation = 4.0f;
    float tweenTimeFromTap = 1.0f;
    float defaultVol = 0.6f;
    std::string start1 = "intro_theme";  // recipes of data/audio/music.json
    std::string end1 = "ending_theme";

    // Forwards to the instance's LoadScene; without an instance the scene loads at once.
    // False when the request is refused.
    static bool LoadAScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad = {});
    bool LoadScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad = {});
    static bool IsLoading() { return LoadingINProgress; }

    // The intro animation has reached its end: the game may be shown.
    void WatchedIntro() { justWatched = true; }
    bool WatchedTheIntro() const { return justWatched; }
    void TurnDownVolume();
    static void VolumeChange();
    void PlayIntroAudio();
    static void PlayEndingTheme();

    // A player of its own on the world's mixer (null without a started sound system), and a
    // recipe played on it from the start once its clip is made (long music is made in the
    // background); the routine that waits for the clip is `owner`'s.
    static platform::AudioPlayer* NewPlayer(platform::World& world, const std::string& name, bool music);
    static void PlayRecipe(platform::Component& owner, platform::AudioPlayer& player, const std::string& recipe);

    float MusicVolume() const { return volume_; }
    bool MusicPlaying() const;
    float Fill() const { return fill_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine MainLoad(std::string sceneName);
    platform::Routine EndLoad(std::string sceneName, LoadSceneType type);
    platform::Routine AfterLoad(float settleTime);
    void SceneChanged(const std::string& sceneName);
    // The narrative scene's animation: the one on its object "Canvas".
    void FindNarrativeAnimation();
    // The load could not start: nothing runs, so the next request is heard.
    void Refused(const std::string& sceneName);
    // Whether this frame brought a press that skips the intro: the pointer or the pad's south
    // button, unless a keyboard key went down with it (keys never skip).
    bool SkipPressedThisFrame();

    void SetFill(float fill);
    void FadeFill(float to);
    void SetVolume(float volume);
    // From the present volume to `to`; the player stops at the end when `stop` is set.
    void FadeVolume(float to, float seconds, bool stop = false);
    void PlayClip(const std::string& recipe);
    platform::AudioPlayer* Player();

    bool justWatched = false;
    bool duplicate_ = false;
    std::function<void()> _ActionsAfterLoad;
    int volumeTween = 0;
    int fillTween = 0;
    float volume_ = 0;
    float fill_ = 0;
    float fillTarget_ = 0;
    platform::AudioPlayer* player_ = nullptr;
    bool southWasDown_ = false;
    bool keysWereDown_ = false;
    platform::ActivityToken busy_;
    platform::Connection sceneChanges_;
};
