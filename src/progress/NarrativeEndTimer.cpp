#include "progress/NarrativeEndTimer.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/GameLoad.h"

void NarrativeEndTimer::Awake() {
    DefineOperation("LoadGameScene", [this] { LoadGameScene(); });
    DefineOperation("VolumeChange", [] { GameLoad::VolumeChange(); });
}

void NarrativeEndTimer::Start() {
    if (anim == nullptr) anim = gameObject()->GetComponent<platform::Animator>();
    busy_ = world().activity().Hold("story");
    Invoke("LoadGameScene", lengthOfSequence);
    Invoke("VolumeChange", volumeChange);
    StartRoutine(Begin());
}

platform::Routine NarrativeEndTimer::Begin() {
    co_await platform::NextFrame{};  // the language table is read at once; its texts set themselves this frame
    if (anim != nullptr) anim->SetTrigger("begin");
}

void NarrativeEndTimer::LoadGameScene() {
    GameLoad::LoadAScene("GameScene", GameLoad::LoadSceneType::mainFromEnd);
    // From here the load keeps the game busy.
    busy_.Release();
}
