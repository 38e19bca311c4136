/*
 * Switches a world's backdrop, particles and mushrooms between their states. ShowUnlocked either
 * sets turnedToColour at once or leaves it to Update, which waits for the animator to reach its
 * colour state. Update also keeps the particle object active just while the backdrop is not in its
 * hidden state.
 */
#include "progress/MoodBase.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void MoodBase::ShowUnlocked(bool unlocked, bool justUnlocked) {
    if (!unlocked) return;
    // A world just opened turns from grey to colour as its animation plays; any other open
    // world shows its colours at once.
    if (justUnlocked && _Anim != nullptr) {
        _Anim->SetBool("justUnlocked", true);
    } else {
        turnedToColour = true;
    }
    unlockedShown = true;
}

void MoodBase::SetParticleEffects(bool unlocked, bool turnOn) {
    if (pS == nullptr) return;
    // A locked world gets particles only when turnOffParticleSystemIfGrey is false; with turnOn
    // false they stop whatever the world's state.
    if (turnOn && (unlocked || !turnOffParticleSystemIfGrey)) {
        pS->Play();
    } else {
        pS->Stop();
    }
}

void MoodBase::HideMushrooms() {
    for (platform::Animator* shroom : Mushrooms()) shroom->SetTrigger("shroom-exit");
}

std::vector<platform::Animator*> MoodBase::Mushrooms() const {
    std::vector<platform::Animator*> found;
    if (mushroomParent == nullptr) return found;
    for (int i = 0; i < mushroomParent->childCount(); ++i) {
        platform::GameObject* child = mushroomParent->GetChild(i);
        // Only direct children are looked at, and a tagged child without an Animator is left out,
        // so the result holds no null pointers.
        if (!child->CompareTag("Mushroom")) continue;
        if (auto* anim = child->GetComponent<platform::Animator>()) found.push_back(anim);
    }
    return found;
}

void MoodBase::Update() {
    if (pS == nullptr || _Anim == nullptr) return;
    const bool onScreen = !_Anim->IsInState("world-state-hidden");
    if (pS->gameObject()->activeSelf() != onScreen) pS->gameObject()->SetActive(onScreen);
    if (!turnedToColour && _Anim->IsInState("colour", 1)) turnedToColour = true;
}
