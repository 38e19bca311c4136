/*
 * Drives the board girl's animator, the camera animator and the vignette through a round.
 * StartInGame plays the entrance and picks the tutorial for the level, which moves on by a timed
 * call or by NextTutorialPart. Lost and Won run the common reaction first, then add the fade and
 * the camera's ending.
 */
#include "progress/TamoInGame.h"

#include "effects/ShakeEffect.h"
#include "effects/VignetteController.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

void TamoInGame::Awake() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
    // Invoke finds the method by this name, so the string must match the one used in SetTutorial.
    DefineOperation("NextTutorialPart", [this] { NextTutorialPart(); });
}

void TamoInGame::StartInGame(int worldNUm, int LevelNum) {
    if (_Anim != nullptr) {
        // Won leaves the eyes closed and no timer here reopens them, so a new round has to.
        _Anim->SetBool("eyesTempClose", false);
        _Anim->SetTrigger("Tamo_Intro");
    }
    if (_CamAnim != nullptr) _CamAnim->SetTrigger("InGame");
    VignetteController::FadeToShare(1.0f, 1.5f);
    SetTutorial(worldNUm, LevelNum);
}

void TamoInGame::SetTutorial(int worldNUm, int LevelNum) {
    if (_Anim == nullptr) return;
    // Only the first three levels of world 0 have a lesson. The first moves on by itself after 1 s
    // and the third after 2 s; the second sets no timer. World 0 level 3 or world 1 level 0 falls
    // through to Default.
    if (worldNUm == 0 && LevelNum == 0) {
        _Anim->Play("tamo-level1-hide-dreamcatchers");
        Invoke("NextTutorialPart", 1.0f);
    } else if (worldNUm == 0 && LevelNum == 1) {
        _Anim->Play("tamo-level2-show-just-dreamcatcher");
    } else if (worldNUm == 0 && LevelNum == 2) {
        _Anim->Play("tamo-level3-show-just-shape-dreamcatcher");
        Invoke("NextTutorialPart", 2.0f);
    } else {
        _Anim->Play("Default", 2);
    }
}

void TamoInGame::NextTutorialPart() {
    if (_Anim != nullptr) _Anim->SetTrigger("TutorialTrigger");
}

void TamoInGame::FinishedTutorial() {
    if (_Anim != nullptr) _Anim->SetTrigger("tutExit");
}

void TamoInGame::Shuffle() {
    if (_Anim != nullptr) _Anim->SetTrigger("shuffle");
    // The whole board is about to change colour: a longer, rolling shake.
    if (_Shake != nullptr) _Shake->PlayShake(0.9f, 4.0f, 0.14f);
}

void TamoInGame::AddStarFlower() {
    if (_Anim != nullptr) _Anim->SetTrigger("addStar");
}

void TamoInGame::EyesOpen() {
    if (_Anim != nullptr) _Anim->SetBool("eyesTempClose", false);
}

void TamoInGame::Lost() {
    TAMO::Lost();
    VignetteController::FadeToShare(1.7f, 1.6f, 3.0f);  // the night closes in a little, then lifts
    if (_CamAnim != nullptr) {
        // Set before the trigger, so the camera's transition sees this round's result and not the
        // last one's.
        _CamAnim->SetBool("Win", false);
        _CamAnim->SetTrigger("EndGame");
    }
}

void TamoInGame::Won() {
    TAMO::Won();
    if (_Anim != nullptr) _Anim->SetBool("eyesTempClose", true);
    VignetteController::FadeToShare(0.25f, 1.2f, 4.0f);  // the view opens up for the celebration
    if (_CamAnim != nullptr) {
        _CamAnim->SetBool("Win", true);
        _CamAnim->SetTrigger("EndGame");
    }
}
