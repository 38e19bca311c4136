#pragma once
// Runs the ending story on the object "Canvas" of "End-Narrative": starts its animation once the
// texts are ready, fades the ending music out near its end and, when the story is over, loads
// the game scene back (the map then shows the completed game). The scene is busy meanwhile.
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class NarrativeEndTimer : public platform::Component {
public:
    float lengthOfSequence = 24.0f;  // seconds until the game scene is loaded
    float volumeChange = 16.0f;      // seconds until the music starts to fade
    platform::Animator* anim = nullptr;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine Begin();
    void LoadGameScene();

    platform::ActivityToken busy_;
};
