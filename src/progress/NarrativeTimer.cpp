#include "progress/NarrativeTimer.h"

#include "effects/VignetteController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiToggle.h"
#include "progress/GameLoad.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/GenericUIPanel.h"
#include "ui/LocalisationManager.h"

using platform::NextFrame;
using platform::Seconds;
using platform::Until;

namespace {
constexpr float kBeat = 1.0f;  // the pause between the steps of the start
constexpr float kWindIn = 1.0f;
constexpr float kWindOut = 4.0f;
}  // namespace

void NarrativeTimer::Awake() {
    DefineOperation("AnimationComplete", [this] { AnimationComplete(); });
    DefineOperation("TurnDownVolume", [this] { TurnDownVolume(); });
}

void NarrativeTimer::Start() {
    platform::GameObject* loader = world().Find("GameLoader");
    _GameLoad = loader != nullptr ? loader->GetComponent<GameLoad>() : nullptr;
    if (anim == nullptr) anim = gameObject()->GetComponent<platform::Animator>();
    // The save folder is open by now: the settings come back (or get their first values).
    settings_.emplace(world());
    settings_->ILoadMethod();
    LocalisationManager& words = world().Get<LocalisationManager>();
    const int wanted = words.chosenForRun.value_or(settings_->values().language);
    if (words.ChangeLanguage(wanted) && wanted != settings_->values().language) settings_->SetLanguage(wanted);
    // A language chosen for the run is the player's choice, and a run with nobody to answer
    // cannot wait for one: nothing to ask.
    if (words.chosenForRun || words.nobodyToAsk) words.isNew = false;

    SetWindVolume(0);
    for (std::size_t i = 0; i < langToggles.size(); ++i) {
        const int language = static_cast<int>(i);
        toggleChanges_.push_back(langToggles[i]->Tgl()->onValueChanged.Connect([this, language](bool on) {
            if (on) {
                ChooseLanguage(language);
            } else {
                langToggles[static_cast<std::size_t>(language)]->Tgl()->SetIsOnWithoutNotify(true);
                langToggles[static_cast<std::size_t>(language)]->ToggleChanged(true);
            }
        }));
    }
    // Hidden from the first frame, before its parent panel first shows.
    if (LangUIContinueBtnPanel != nullptr) LangUIContinueBtnPanel->SetShowPanel(false);
    if (LangUIContinueBtn != nullptr)
        continueClick_ = LangUIContinueBtn->Btn()->onClick.Connect([this] { Continue(); });
    StartRoutine(Run());
}

void NarrativeTimer::OnDestroy() {
    platform::Tween::Cancel(windTween_);
    if (aWindSource != nullptr) aWindSource->Stop();
}

platform::Routine NarrativeTimer::Run() {
    busy_ = world().activity().Hold("story");
    co_await NextFrame{};  // the language table is read at once; its texts set themselves this frame
    if (!world().Get<LocalisationManager>().isNew) {
        co_await BeginStory();
        co_return;
    }
    co_await Seconds{kBeat};
    if (LangUIPanel != nullptr) LangUIPanel->SetShowPanel(true);
    if (platform::AudioPlayer* wind = Wind()) GameLoad::PlayRecipe(*this, *wind, windRecipe);
    FadeWind(defaultVolume, kWindIn);
    co_await Seconds{kWindIn};
    // Waiting for the player is not busy work: a script may click now.
    busy_.Release();
    co_await Until([this] { return continued_; });
    busy_ = world().activity().Hold("story");
    co_await Seconds{kBeat};
    FadeWind(0, kWindOut);
    if (LangUIPanel != nullptr) LangUIPanel->SetShowPanel(false);
    co_await Seconds{kBeat};
    co_await BeginStory();
}

platform::Routine NarrativeTimer::BeginStory() {
    if (anim != nullptr) anim->SetTrigger("begin");
    begun_ = true;
    co_await Seconds{kBeat};
    if (_GameLoad != nullptr) _GameLoad->PlayIntroAudio();
    // The story's beats keep the scene busy until the animation reports its end.
    co_await Until([this] { return _GameLoad == nullptr || _GameLoad->WatchedTheIntro(); });
    busy_.Release();
}

void NarrativeTimer::ChooseLanguage(int language) {
    if (world().Get<LocalisationManager>().ChangeLanguage(language) && settings_) settings_->SetLanguage(language);
    for (std::size_t i = 0; i < langToggles.size(); ++i) {
        const bool on = static_cast<int>(i) == language;
        langToggles[i]->Tgl()->SetIsOnWithoutNotify(on);
        langToggles[i]->ToggleChanged(on);
    }
    if (LangUIContinueBtnPanel != nullptr && !LangUIContinueBtnPanel->ShowPanel())
        LangUIContinueBtnPanel->SetShowPanel(true);
}

void NarrativeTimer::Continue() {
    if (continued_) return;
    continued_ = true;
    if (LangUIContinueBtnPanel != nullptr) LangUIContinueBtnPanel->SetShowPanel(false);
    world().Get<LocalisationManager>().isNew = false;
}

void NarrativeTimer::AnimationComplete() {
    if (_GameLoad != nullptr) _GameLoad->WatchedIntro();
}

void NarrativeTimer::TurnDownVolume() {
    if (_GameLoad != nullptr) _GameLoad->TurnDownVolume();
    VignetteController::RemoveVig();
}

platform::AudioPlayer* NarrativeTimer::Wind() {
    if (aWindSource == nullptr) aWindSource = GameLoad::NewPlayer(world(), "Wind", false);
    return aWindSource;
}

void NarrativeTimer::SetWindVolume(float volume) {
    windVolume_ = volume;
    if (aWindSource != nullptr) aWindSource->SetVolume(volume);
}

void NarrativeTimer::FadeWind(float to, float seconds) {
    platform::Tween::Cancel(windTween_);
    windTween_ =
        platform::Tween::Value(gameObject(), windVolume_, to, seconds, [this](float v) { SetWindVolume(v); }).Id();
}
