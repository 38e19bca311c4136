/*
 * Keeps two counts for a statue: maxGoal, which decides completion, and temptGoal, which feeds the
 * text. SetGoalValue starts them equal, then UpdateGoalValue and UpdateGoalValueWobble move them
 * separately. Colour and glass finish in either order, and whichever comes last brings the
 * completion sound.
 */
#include "round/GoalCounter.h"

#include <string>

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "progress/PlayServiceManager.h"
#include "progress/StatsBase.h"
#include "round/FlowerSpawnLogic.h"
#include "round/Game.h"
#include "round/RoundManager.h"

platform::WorldLocal<bool> GoalCounter::statueTapped;

void GoalCounter::Awake() {
    if (_AnimNew == nullptr) _AnimNew = gameObject()->GetComponent<platform::Animator>();
    // Invoke and CancelInvoke find these operations by name, so the strings must match those used
    // below.
    DefineOperation("StopScoreWobble", [this] { StopScoreWobble(); });
    DefineOperation("PlayCompleteSound", [this] { PlayCompleteSound(); });
}

void GoalCounter::MStart(RoundManager* rm) {
    // Registered once: the statues are arranged again at every level.
    if (rm != nullptr && !winActionRegistered) {
        rm->AddWinAction([this](float t) { AutoWin(t); });
        winActionRegistered = true;
    }
    _RM = rm;
}

void GoalCounter::SetGoalValue(int value) {
    maxGoal = value;
    temptGoal = value;
    goalTextShown = !Game::IsPlayingTutorial();
    tutComplete = false;
    goalText = std::to_string(value);
}

// Takes a signed change. From maxGoal 1, a change of -1 reaches 0 and fires the completion once,
// since colorComplete then blocks a repeat. During a tutorial the count may reach 0 with the
// colour still open. With glass left, the sound waits for ColourIceComplete.
void GoalCounter::UpdateGoalValue(int val) {
    if (!isAciveInGame) return;
    maxGoal += val;
    if (maxGoal <= 0 && !Game::IsPlayingTutorial() && !colorComplete) {
        if (_AnimNew != nullptr) {
            _AnimNew->SetTrigger("complete");
            _AnimNew->SetBool("isObj", false);
        }
        colorComplete = true;
        if (iceComplete) Invoke("PlayCompleteSound", 0.5f);
    }
}

void GoalCounter::UpdateGoalValueWobble(int val) {
    StatsBase::IncreaseFlowersCollected();
    if (_FlowerSpawnL != nullptr) _FlowerSpawnL->SpawnOneFlower();
    if (_AnimNew != nullptr) _AnimNew->SetBool("scoreIncrease", true);
    // Restarts the 0.3 second timer, so seeds landing in quick succession give one unbroken
    // wobble.
    CancelInvoke("StopScoreWobble");
    Invoke("StopScoreWobble", 0.3f);
    temptGoal += val;
    goalText = temptGoal <= 0 ? std::string() : std::to_string(temptGoal);
}

void GoalCounter::StopScoreWobble() {
    if (_AnimNew != nullptr) _AnimNew->SetBool("scoreIncrease", false);
}

void GoalCounter::ColourIceComplete() {
    if (iceComplete) return;
    if (_AnimNew != nullptr) _AnimNew->SetBool("inIce", false);
    iceComplete = true;
    icePlaying = true;
    if (colorComplete) PlayCompleteSound();
}

void GoalCounter::ShowText() {
    goalTextShown = true;
    // A change of 0 just repeats the completion test, which closes a goal that ran out while the
    // tutorial was playing.
    UpdateGoalValue(0);
}

// The colour and glass flags are set at once, even when the animation is delayed, so completion
// checks need not wait for it. tutComplete keeps a statue that has shown its win from repeating
// it.
void GoalCounter::AutoWin(float time) {
    colorComplete = true;
    iceComplete = true;
    if (isAciveInGame && maxGoal >= 0 && !tutComplete) {
        if (time <= 0) {
            ActivateTutorialWin();
        } else {
            StartRoutine([](GoalCounter* self, float t) -> platform::Routine {
                co_await platform::Seconds{t};
                self->ActivateTutorialWin();
            }(this, time));
        }
    }
}

void GoalCounter::ActivateTutorialWin() {
    tutComplete = true;
    colorComplete = true;
    PlayCompleteSound();
    if (_AnimNew != nullptr) {
        _AnimNew->SetTrigger("complete");
        _AnimNew->SetBool("isObj", false);
    }
}

void GoalCounter::SetAchievment() {
    if (_AnimNew != nullptr) _AnimNew->SetTrigger("tap");
    PlaySound(39);
    // The flag is shared between statues, so tapping a second one doesn't ask for the achievement
    // again.
    if (!statueTapped) {
        statueTapped = true;
        PlayServiceManager::UnlockAchievement(GameAchievements::GameAchievement::statue_tap);
    }
}

void GoalCounter::PlaySound(int sound) { audio::SoundController::Instance().PlayNewSound(audio::Effect{sound}); }
void GoalCounter::PlayCompleteSound() { audio::SoundController::Instance().PlayNewSound(audio::Effect::GoalComplete); }
