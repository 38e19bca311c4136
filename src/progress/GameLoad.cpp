/*
 * Loads scenes in coroutines that look at the progress once a frame, while tweens move the fill
 * bar and the music volume. LoadScene sets LoadingINProgress and starts either MainLoad, which
 * loads first and raises the panel only on a skip press, or EndLoad, which raises the panel before
 * it loads. Both finish in AfterLoad, which runs the caller's action and then clears the flag;
 * Refused is the other way out. Scene changes start the ending theme and refresh the narrative
 * animator.
 */
#include "progress/GameLoad.h"

#include <algorithm>

#include "audio/SoundSystem.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/GenericUIPanel.h"
#include "ui/LocalisationManager.h"

using platform::NextFrame;
using platform::Seconds;
using platform::Until;

platform::WorldLocal<GameLoad*> GameLoad::gLoad{nullptr};
platform::WorldLocal<bool> GameLoad::LoadingINProgress{false};

namespace {
constexpr float kReadyProgress = 0.9f;
constexpr float kExtraFill = 0.1f;  // the bar runs a little ahead: the last tenth is the activation
constexpr float kFillSeconds = 0.2f;
constexpr float kAfterActionWait = 0.1f;
constexpr float kPanelHideWait = 0.5f;
constexpr float kFirstLoadDelay = 0.5f;
constexpr float kVolumeChangeSeconds = 7.0f;
constexpr const char* kIntroScene = "Intro-Narrative";
constexpr const char* kEndScene = "End-Narrative";
// Starts `recipe` on the player once the library has made its clip; the same piece asked for
// again goes on where it is.
platform::Routine PlayWhenReady(platform::AudioPlayer* player, platform::ClipLibrary* library, std::string recipe) {
    // The wait's test holds only pointers: with a string of its own it was freed twice (GCC 12).
    const std::string* name = &recipe;
    // The pointer stays valid through the wait because recipe is a by-value parameter and lives in
    // the coroutine's own frame.
    co_await Until{[library, name] { return library->Ready(*name) != nullptr; }};
    const platform::ClipRef clip = library->Ready(recipe);
    if (player->clip() == clip && player->isPlaying()) co_return;
    player->Stop();
    player->SetClip(clip);
    player->Play();
}

}  // namespace

void GameLoad::Awake() {
    if (gLoad != nullptr && gLoad != this) {
        // Start checks this mark, so a second instance cannot begin a load of its own.
        duplicate_ = true;
        world().Destroy(gameObject());
        return;
    }
    gLoad = this;
    world().DontDestroyOnLoad(gameObject());
    volume_ = defaultVol;
    // Start invokes this operation by name, so the two strings must stay the same.
    DefineOperation("LoadGame", [this] { LoadScene("GameScene", LoadSceneType::main); });
    if (auto* scenes = world().Find<platform::SceneManager>()) {
        sceneChanges_ = scenes->activeSceneChanged.Connect(
            [this](const std::string&, const std::string& now) { SceneChanged(now); });
    }
}

// In the intro scene the game scene starts loading half a second in, behind the running story;
// MainLoad holds it back until the story is watched or skipped.
void GameLoad::Start() {
    if (duplicate_ || platform::SceneManager::ActiveName() != kIntroScene) return;
    FindNarrativeAnimation();
    Invoke("LoadGame", kFirstLoadDelay);
}

void GameLoad::OnDestroy() {
    // A duplicate going away must leave the real instance and its running load alone.
    if (gLoad != this) return;
    gLoad = nullptr;
    // The flag is static and the routine that would clear it belongs to this object, so leaving it
    // set would make a later instance refuse its loads.
    LoadingINProgress = false;
}

void GameLoad::SceneChanged(const std::string& sceneName) {
    if (sceneName == kEndScene) PlayEndingTheme();
    if (sceneName == kIntroScene || sceneName == kEndScene) FindNarrativeAnimation();
}

void GameLoad::FindNarrativeAnimation() {
    platform::GameObject* canvas = world().Find("Canvas");
    _NarrativeAnim = canvas != nullptr ? canvas->GetComponent<platform::Animator>() : nullptr;
}

bool GameLoad::LoadAScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad) {
    if (gLoad != nullptr) return gLoad.get()->LoadScene(sceneName, type, std::move(afterLoad));
    // On this path type and afterLoad are not used, so the action does not run.
    return platform::SceneManager::Load(sceneName);
}

bool GameLoad::LoadScene(const std::string& sceneName, LoadSceneType type, std::function<void()> afterLoad) {
    if (LoadingINProgress) {
        platform::Log::Info("A load of \"" + sceneName + "\" was asked for while another runs; it is dropped");
        return false;
    }
    // Stored only once the request is accepted, so a dropped request cannot replace the action of
    // the load under way.
    if (afterLoad) _ActionsAfterLoad = std::move(afterLoad);
    LoadingINProgress = true;
    // A routine runs at once up to its first wait, so a refused load is known on return.
    if (type == LoadSceneType::main || type == LoadSceneType::intro) {
        StartRoutine(MainLoad(sceneName));
    } else {
        StartRoutine(EndLoad(sceneName, type));
    }
    // Refused clears the flag, so a MainLoad that got no operation makes this return false.
    return LoadingINProgress;
}

void GameLoad::Refused(const std::string& sceneName) {
    platform::Log::Warning("The load of \"" + sceneName + "\" could not start; the next load may be asked for");
    // Dropped here, or the action would run after some later, unrelated load.
    _ActionsAfterLoad = nullptr;
    LoadingINProgress = false;
    busy_.Release();
}

platform::Routine GameLoad::MainLoad(std::string sceneName) {
    SetFill(0);
    std::shared_ptr<platform::AsyncOperation> op = platform::SceneManager::LoadAsync(sceneName);
    if (!op) {
        Refused(sceneName);
        co_return;
    }
    // The finished scene must not replace the intro by itself; the loop below allows it once the
    // story is watched or skipped.
    op->allowSceneActivation = false;
    // A first start waits for the player to choose a language: the game comes after the story.
    co_await Until([this] { return !world().Get<LocalisationManager>().isNew; });
    // Taken after the language wait, so the world is not held busy while the player chooses,
    // although LoadingINProgress is already set.
    busy_ = world().activity().Hold("scene load");
    bool skip = false, shown = false, pressed = false;
    SkipPressedThisFrame();  // takes in what is held now: only new presses skip
    while (!op->isDone()) {
        // Progress 0.45 aims the bar at 0.55, and 0.9 already fills it.
        FadeFill(op->progress() + kExtraFill);
        // The press is remembered, so one made early in the load still counts when the scene
        // becomes ready.
        if (SkipPressedThisFrame()) skip = true;
        if (skip && !shown) {
            if (UIPanel != nullptr) UIPanel->SetShowPanel(true);
            shown = true;
            co_await Seconds{fadeInTime};
            // Switched off only after the panel has had its fade-in time, so the story does not
            // freeze in view.
            if (_NarrativeAnim != nullptr) _NarrativeAnim->SetEnabled(false);
        }
        if (op->progress() >= kReadyProgress) {
            // Without a tap the intro always plays to its end before the game is shown.
            if (skip) pressed = true;
            // justWatched is never reset, so once the intro has been watched, later loads by this
            // instance activate as soon as they are ready.
            if (skip || justWatched || shown) op->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
    FadeFill(1);
    FadeVolume(0, tweenTimeFromTap, true);
    if (shown) {
        if (UIPanel != nullptr) UIPanel->SetShowPanel(false);
        co_await Seconds{tweenTimeFromTap};
    } else if (pressed) {
        co_await Seconds{tweenTimeFromTap};
    }
    co_await AfterLoad(fadeOutTime);
}

platform::Routine GameLoad::EndLoad(std::string sceneName, LoadSceneType type) {
    busy_ = world().activity().Hold("scene load");
    SetFill(0);
    if (UIPanel != nullptr) UIPanel->SetShowPanel(true);
    // The panel gets its fade-in time before the load is requested, since activation is not held
    // back here and the new scene may appear as soon as it is ready.
    co_await Seconds{type == LoadSceneType::end ? endingFadeInTime : fadeInTime};
    std::shared_ptr<platform::AsyncOperation> op = platform::SceneManager::LoadAsync(sceneName);
    if (!op) {
        if (UIPanel != nullptr) UIPanel->SetShowPanel(false);
        Refused(sceneName);
        co_return;
    }
    while (!op->isDone()) {
        FadeFill(op->progress() + kExtraFill);
        co_await NextFrame{};
    }
    if (UIPanel != nullptr) UIPanel->SetShowPanel(false);
    co_await Seconds{kPanelHideWait};
    // Only the way back from the ending fades the music out; on the way to the ending,
    // SceneChanged has just started the theme.
    if (type == LoadSceneType::mainFromEnd) FadeVolume(0, tweenTimeFromTap, true);
    co_await AfterLoad(endingFadeOutTime);
}

// The common end of both loads. The flag stays set through the action and the settling time, so a
// LoadScene call made inside the action is refused.
platform::Routine GameLoad::AfterLoad(float settleTime) {
    if (_ActionsAfterLoad) {
        // Moved out before the call, so the member is already empty when the action runs and it
        // cannot run again after the next load.
        const std::function<void()> action = std::move(_ActionsAfterLoad);
        _ActionsAfterLoad = nullptr;
        action();
        co_await Seconds{kAfterActionWait};
    }
    co_await Seconds{settleTime};
    LoadingINProgress = false;
    busy_.Release();
}

// Finds new presses by comparing with the state at the previous call, so it has to be called
// regularly: a south button held over two calls counts only in the first. Without an input system
// only the pointer can skip.
bool GameLoad::SkipPressedThisFrame() {
    bool skip = world().Get<platform::PointerSystem>().pointer().pressedThisFrame;
    if (auto* input = world().Find<platform::InputSystem>()) {
        const platform::InputDevice* pad = input->currentGamepad();
        const bool southDown = pad != nullptr && pad->Get("buttonSouth") > 0.5f;
        const bool keysDown = input->keyboard().AnyPressed();
        if (southDown && !southWasDown_) skip = true;
        // Has to come after the pointer and pad tests, because it overrules both.
        if (keysDown && !keysWereDown_) skip = false;
        southWasDown_ = southDown;
        keysWereDown_ = keysDown;
    }
    return skip;
}

void GameLoad::SetFill(float fill) {
    // A fade still running would write its own value over the one set here.
    platform::Tween::Cancel(fillTween);
    fill_ = fillTarget_ = std::clamp(fill, 0.0f, 1.0f);
    if (fillImage != nullptr) fillImage->anchorMax = {fill_, fillImage->anchorMax.y};
}

void GameLoad::FadeFill(float to) {
    to = std::min(to, 1.0f);
    // A fade on its way to the same end goes on (started anew each frame, it would never move).
    if (to == fillTarget_ && platform::Tween::IsTweening(fillTween)) return;
    platform::Tween::Cancel(fillTween);
    fillTarget_ = to;
    // Starts from the width now shown, so a new target midway does not make the bar jump.
    fillTween = platform::Tween::Value(gameObject(), fill_, to, kFillSeconds, [this](float v) {
                    fill_ = v;
                    if (fillImage != nullptr) fillImage->anchorMax = {v, fillImage->anchorMax.y};
                }).Id();
}

platform::AudioPlayer* GameLoad::NewPlayer(platform::World& world, const std::string& name, bool music) {
    auto* sound = world.Find<audio::SoundSystem>();
    if (sound == nullptr || !sound->started()) return nullptr;
    // Heard as music or ambience, so the player's music setting silences it.
    platform::AudioPlayer& player =
        sound->playback().mixer().AddPlayer(name, music ? platform::SoundKind::Music : platform::SoundKind::Ambience);
    player.SetLoop(true);
    return &player;
}

void GameLoad::PlayRecipe(platform::Component& owner, platform::AudioPlayer& player, const std::string& recipe) {
    auto* sound = owner.world().Find<audio::SoundSystem>();
    if (sound == nullptr || !sound->started()) return;
    platform::ClipLibrary& library = sound->playback().library();
    // Asked for before the routine starts, as the routine itself only waits for the clip. It keeps
    // bare pointers to the player and the library, so both must outlast that wait.
    library.Request(recipe, true);
    owner.StartRoutine(PlayWhenReady(&player, &library, recipe));
}

// Made on first use and tried again on later calls while there is no started sound system.
// Applying volume_ here carries over a volume set before the player existed.
platform::AudioPlayer* GameLoad::Player() {
    if (player_ == nullptr) player_ = NewPlayer(world(), "GameLoad", true);
    if (player_ != nullptr) player_->SetVolume(volume_);
    return player_;
}

bool GameLoad::MusicPlaying() const { return player_ != nullptr && player_->isPlaying(); }

void GameLoad::SetVolume(float volume) {
    volume_ = volume;
    if (player_ != nullptr) player_->SetVolume(volume);
}

void GameLoad::FadeVolume(float to, float seconds, bool stop) {
    // Two fades at once would both write volume_, so the newer one replaces the older and goes on
    // from the volume reached.
    platform::Tween::Cancel(volumeTween);
    volumeTween = platform::Tween::Value(gameObject(), volume_, to, seconds, [this](float v) { SetVolume(v); })
                      .OnComplete([this, stop] {
                          if (stop && player_ != nullptr) player_->Stop();
                      })
                      .Id();
}

void GameLoad::PlayClip(const std::string& recipe) {
    if (platform::AudioPlayer* player = Player()) PlayRecipe(*this, *player, recipe);
}

// No stop is asked for, so the player runs on silently at zero.
void GameLoad::TurnDownVolume() { FadeVolume(0, tweenTimeFromAnimation); }

void GameLoad::VolumeChange() {
    if (gLoad != nullptr) gLoad.get()->FadeVolume(0, kVolumeChangeSeconds);
}

void GameLoad::PlayIntroAudio() {
    // Otherwise a fade-out still running would pull the volume down again after it is set.
    platform::Tween::Cancel(volumeTween);
    SetVolume(defaultVol);
    PlayClip(start1);
}

void GameLoad::PlayEndingTheme() {
    GameLoad* self = gLoad;
    if (self == nullptr) return;
    platform::Tween::Cancel(self->volumeTween);
    // Starts silent and rises to defaultVol; with the default values that is 0 to 0.6 over 1.5
    // seconds. The fade starts at once, even if the clip is still being made.
    self->SetVolume(0);
    self->FadeVolume(self->defaultVol, self->tweenTimeFromTap * 1.5f);
    self->PlayClip(self->end1);
}
