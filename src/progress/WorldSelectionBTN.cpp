/*
 * Gives one map button its look by switching child objects on and off and storing the colours and
 * alphas to draw. LevelOpen sets the look from the data passed in; AfterLevelAcheived and
 * ActivateTempUnlocked then change parts of it during an unlock sequence, while JustCompleted and
 * JustUnlocked add animation and sound. These share unlockedButWaiting, which makes LevelOpen draw
 * an unlocked world as locked. MStart has to run before dream presses work, as it stores the
 * callback and connects the button.
 */
#include "progress/WorldSelectionBTN.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "progress/MapDream.h"

namespace {
// Parts the scene left unset are skipped, so callers need no null tests.
void SetShown(platform::GameObject* part, bool shown) {
    if (part != nullptr) part->SetActive(shown);
}
bool IsShown(const platform::GameObject* part) { return part != nullptr && part->activeSelf(); }
}  // namespace

void WorldSelectionBTN::MStart(platform::ui::UiButton* button, int picture, int worldNum, DreamCallback dreamToWatch) {
    // A null button keeps the one set by the scene.
    if (button != nullptr) _Button = button;
    labelKey = std::to_string(worldNum);
    worldImage = picture;
    if (_Anim != nullptr) {
        _Anim->SetInteger("worldNum", worldNum);
        _Anim->SetInteger("buttonMode", 0);
    }
    _dreamToWatch = std::move(dreamToWatch);
    if (dreamButton != nullptr) dreamClicked_ = dreamButton->onClick.Connect([this] { DreamButtonPressed(); });
}

void WorldSelectionBTN::OnDestroy() { dreamClicked_.Disconnect(); }

void WorldSelectionBTN::HidePetals() {
    for (platform::GameObject* set : completedPetals) SetShown(set, false);
}

// An index outside 0 to 2 matches no set and hides all three.
void WorldSelectionBTN::ShowPetalSet(int index) {
    for (int i = 0; i < static_cast<int>(completedPetals.size()); ++i) SetShown(completedPetals[i], i == index);
}

void WorldSelectionBTN::SetTrigger(const char* name) {
    if (_Anim != nullptr) _Anim->SetTrigger(name);
}

// Marks that the chosen mode may not set again are hidden first, so a button going from level to
// world view keeps no petals, and one going the other way keeps no wreath.
void WorldSelectionBTN::LevelOpen(bool complete, bool unlocked, WorldBtnMode mode, const MapDream* dream, int flowers,
                                  bool threeStarWorld, platform::Color worldColour,
                                  platform::Color petalColourOfWorld) {
    HidePetals();
    unlockParticlesPlaying = false;
    SetShown(completedPetalsDefault, false);
    SetShown(worldFlowerless, false);
    SetShown(wordldWithFullFlowers, false);
    frameAlpha = unlocked ? 1.0f : 0.4f;
    savedStarCount = flowers;
    if (_Anim != nullptr) _Anim->SetBool("unlocked", unlocked);
    _dream = dream;

    if (mode == WorldBtnMode::Level) {
        if (_Anim != nullptr) _Anim->SetInteger("buttonMode", 1);
        SetShown(_WorldText, unlocked);
        petalColour = defaultPetalWhite;
        if (flowers <= 0) {
            SetShown(completedPetalsDefault, true);
        } else {
            // One flower shows set 0 and three show set 2; the clamp keeps a larger count inside
            // the array.
            ShowPetalSet(std::clamp(flowers - 1, 0, 2));
        }
        ringColour = flowers == 3 ? levelRingColour : defaultRingWhite;
        groupAlpha = complete ? 1.0f : 0.4f;
        SetShown(_Unlocked, !complete && unlocked);
        SetShown(_Lock, !complete && !unlocked);
        ShowDream(dream, complete);
    } else {
        if (_Anim != nullptr) _Anim->SetInteger("buttonMode", 0);
        SetShown(_WorldText, true);
        groupAlpha = 1.0f;
        if (!complete) {
            // While the button is waiting, the lock is shown even for an unlocked world, so a
            // refresh in the middle of a sequence does not give the unlock away.
            SetShown(_Unlocked, !unlockedButWaiting && unlocked);
            SetShown(_Lock, unlockedButWaiting || !unlocked);
        } else {
            SetShown(_Unlocked, false);
            SetShown(_Lock, unlockedButWaiting);
            frameAlpha = 1.0f;
        }
        if (threeStarWorld) {
            // The world's flower sum, such as 24, is replaced by 3 because AfterLevelAcheived
            // tests for exactly 3 when it picks the full wreath.
            savedStarCount = 3;
            SetShown(wordldWithFullFlowers, !unlockedButWaiting);
            ringColour = worldColour;
            petalColour = petalColourOfWorld;
        } else {
            ringColour = defaultRingWhite;
            petalColour = defaultPetalWhite;
            SetShown(worldFlowerless, !unlockedButWaiting);
        }
        HideDream();
    }
    SetShown(_LevelCompleted, complete);
}

// With achieved true the lock goes and the completed mark shows. Otherwise the lock is shown, and
// check decides the completed mark. The particles start only for a world's own button whose wait
// is over, that is with both fromLevel and worldCondition false.
void WorldSelectionBTN::AfterLevelAcheived(bool achieved, bool fromLevel, bool worldCondition, bool check) {
    unlockedButWaiting = worldCondition;
    if (check) {
        SetShown(wordldWithFullFlowers, savedStarCount == 3);
        SetShown(worldFlowerless, savedStarCount != 3);
    }
    if (achieved) {
        SetShown(smallLockIcon, true);
        SetShown(_Lock, false);
        SetShown(_LevelCompleted, true);
        return;
    }
    SetShown(smallLockIcon, false);
    SetShown(_Lock, true);
    SetShown(_LevelCompleted, check);
    if (!fromLevel && !worldCondition) {
        unlockParticlesPlaying = true;
        ++unlockParticlePlays;
    }
}

void WorldSelectionBTN::ActivateTempUnlocked(bool unlocked, bool worldCondition) {
    unlockedButWaiting = worldCondition;
    SetShown(_WorldText, unlocked);
    SetShown(_Unlocked, unlocked);
    SetShown(_Lock, !unlocked);
    // Petals hidden here do not come back with a later call passing true; TurnOnLevelState shows
    // them again from savedStarCount.
    if (!unlocked) HidePetals();
}

void WorldSelectionBTN::JustCompleted() {
    SetTrigger("JustCompleted");
    audio::SoundController::Instance().PlayStaticSFXClip(audio::Effect::ButtonCompleted, false);
}

void WorldSelectionBTN::JustUnlocked() {
    // The lock is shown before the trigger so that the animation starts from the locked look. It
    // stays on until a later call, such as ActivateTempUnlocked(true, false), hides it.
    SetShown(_Lock, true);
    SetTrigger("JustUnlocked");
    audio::SoundController::Instance().PlayStaticSFXClip(audio::Effect::ButtonUnlocked, false);
}

void WorldSelectionBTN::ShowLevel() { SetTrigger("ShowLevel"); }

void WorldSelectionBTN::ShowLWorld() { SetTrigger("ShowWorld"); }

void WorldSelectionBTN::ShowDream(const MapDream* dream, bool complete) {
    if (dream == nullptr) return;
    if (dreamButton != nullptr) dreamButton->interactable = complete;
    dreamAngle = -dream->angle;
    dreamIcon = dream->dreamButtonIcon;
    if (dreamIconObject != nullptr) {
        // The icon keeps its distance from the button and goes round to the dream's angle (0 on
        // top, turning anticlockwise), where it is drawn and pressed.
        platform::Vec3& at = dreamIconObject->transform().localPosition;
        // Taking the distance from the present position keeps the radius the same however often
        // this runs. An icon at (0, 50) with angle 90 gives a = 180 degrees and moves to (-50, 0),
        // left of the button.
        const float distance = std::hypot(at.x, at.y);
        const float a = (90.0f + dream->angle) * platform::kDegToRad;
        at = {std::cos(a) * distance, std::sin(a) * distance, at.z};
    }
    SetShown(dreamIconObject, true);
}

void WorldSelectionBTN::HideDream() {
    SetShown(dreamIconObject, false);
    if (dreamButton != nullptr) dreamButton->interactable = false;
}

void WorldSelectionBTN::HideWorldButtons() {
    // A button marked setToOpen keeps both its look and its presses while the others are hidden.
    if (setToOpen) return;
    SetTrigger("HideButton");
    if (_Button != nullptr) _Button->interactable = false;
}

void WorldSelectionBTN::ShowWorldButtons() {
    SetTrigger("Normal");
    if (_Button != nullptr) _Button->interactable = true;
}

void WorldSelectionBTN::TurnOffLockedState() { SetShown(_Lock, false); }

void WorldSelectionBTN::TurnOnLevelState() {
    // In world view the count can be a whole world's flowers (up to 24): only three sets exist.
    if (savedStarCount <= 0) return;
    // A count of 24 gives 23, clamped to 2, the set for three flowers.
    ShowPetalSet(std::clamp(savedStarCount - 1, 0, 2));
}

bool WorldSelectionBTN::CheckLocked() const { return IsShown(_Lock); }

void WorldSelectionBTN::DreamButtonPressed() {
    if (!IsShown(dreamIconObject) || dreamButton == nullptr || !dreamButton->interactable) return;
    // Turned off before the callback runs, so a second press is refused until ShowDream enables
    // the button again.
    dreamButton->interactable = false;
    if (_dreamToWatch) _dreamToWatch(dreamButton, _dream);
}

void WorldSelectionBTN::AlphaUpdate(float value) { groupAlpha = value; }

// The time is not used: the value takes effect at once.
void WorldSelectionBTN::DreamAlpha(float value, float /*time*/) { groupAlpha = value; }
