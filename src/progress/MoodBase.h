#pragma once
// One world's mood on the map: its backdrop's animation (hidden, coming in, shown; grey until the
// world opens), a second animation frozen at the world's progress, the mushrooms that grow with
// it, the world's ambience and the particles that drift over it. The three kinds of mood on the
// map differ only in what they are drawn with.
#include <vector>

#include "platform/scene/Component.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

// The drifting lights of a mood (fireflies, snow, spores): playing or not.
class MoodParticles : public platform::Component {
public:
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

private:
    bool playing_ = false;
};

class MoodBase : public platform::Component {
public:
    int MoodID = 0;
    std::vector<int> environmentSounds;  // the ambience ids this mood plays
    platform::Animator* _Anim = nullptr;
    platform::Animator* _WorldProgressAnim = nullptr;  // frozen: its time is the world's progress
    platform::GameObject* mushroomParent = nullptr;    // its children tagged "Mushroom"
    bool turnOffParticleSystemIfGrey = true;
    MoodParticles* pS = nullptr;
    bool hasParticle = false;
    bool unlockedShown = false;  // drawn in colour
    bool turnedToColour = false;

    // Given an unlocked world, its colours: at once, or (just unlocked) turned from grey.
    void ShowUnlocked(bool unlocked, bool justUnlocked);
    void SetParticleEffects(bool unlocked, bool turnOn);
    void HideMushrooms();
    bool HasParticle() const { return pS != nullptr; }
    std::vector<platform::Animator*> Mushrooms() const;

protected:
    // The particle object is there while the mood is on screen.
    void Update() override;
};

class LevelMood : public MoodBase {};
class LevelForeground : public MoodBase {};
class LevelMidground : public MoodBase {};
