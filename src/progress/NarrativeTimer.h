#pragma once
// Runs the intro story on the object "Canvas" of "Intro-Narrative" (beside its animation): it
// reads the player's settings and puts the saved language in use; on a first start it asks for
// a language first (six toggles, each language's name in its own script, and a continue button,
// over a soft wind), then starts the story's animation and the intro music. The animation tells
// it when the music should fade and when the story has been watched to its end.
//
// A language given on the command line counts as chosen: the panel is not shown.
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"
#include "ui/MenuSettings.h"

namespace platform {
class Animator;
class AudioPlayer;
}  // namespace platform
namespace GenericUI {
class GenericUIButton;
class GenericUIPanel;
class GenericUIToggle;
}  // namespace GenericUI
class GameLoad;

class NarrativeTimer : public platform::Component {
public:
    // Set by the scene builder.
    platform::Animator* anim = nullptr;
    GenericUI::GenericUIPanel* LangUIPanel = nullptr;
    GenericUI::GenericUIPanel* LangUIContinueBtnPanel = nullptr;
    GenericUI::GenericUIButton* LangUIContinueBtn = nullptr;
    std::vector<GenericUI::GenericUIToggle*> langToggles;  // index = language number
    std::string windRecipe = "night_wind";                 // of data/audio/ambience.json
    float defaultVolume = 0.35f;

    // The animation's events.
    void AnimationComplete();
    void TurnDownVolume();

    // The story's animation has been started.
    bool Begun() const { return begun_; }
    float WindVolume() const { return windVolume_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine Run();
    platform::Routine BeginStory();
    void ChooseLanguage(int language);
    void Continue();
    void FadeWind(float to, float seconds);
    void SetWindVolume(float volume);
    platform::AudioPlayer* Wind();

    std::optional<MenuSettings> settings_;  // the player's settings: the language and the layout
    GameLoad* _GameLoad = nullptr;
    platform::AudioPlayer* aWindSource = nullptr;
    float windVolume_ = 0;
    int windTween_ = 0;
    bool begun_ = false;
    bool continued_ = false;
    platform::ActivityToken busy_;
    std::vector<platform::Connection> toggleChanges_;
    platform::Connection continueClick_;
};
