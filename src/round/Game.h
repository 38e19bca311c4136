/*
 * Declares the round controller together with the flags that decide whether a press counts. Level
 * flow sets gameInputMode and RoundReady, the tutorial calls switch gameplayMode, and rayCasted
 * and firstRay follow a press until its release. The component pointers are plain links that may
 * be null, so the methods check them before use.
 */
#pragma once
// The round scene's controller: starts and continues levels, decides each frame whether player
// input is taken, turns a press on the board into a throw or the start of a trace, and runs the
// board-side end sequences.
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class XManager;
class ShapeManager;
class ShapeSwipe;
class XLine;
class CannonFire;
class RoundManager;
class Score;
class TutorialHighlight;
class GameManager;
class Goal;
class X;
class GridCell;
namespace platform {
class Camera;
class Collider2D;
}  // namespace platform

class Game : public platform::Component {
public:
    // MUpdate works in PLAYERINPUT alone; each other value keeps the board closed.
    enum InputModes : int { PLAYERINPUT = 0, PAUSED = 1, XDROP = 2, NEWROUNDPROCESS = 3, ACHEIVEMENTSPROCESS = 5 };
    // NORMAL and TUTORIAL have a press handler in UpdateTouchedObjects; in the other modes a press
    // does nothing.
    enum GameplayModes : int {
        NORMAL = 0,
        SWITCHING = 1,
        BOMB = 2,
        CBOMB = 3,
        TUTORIAL = 4,
        ACHEIVEMENTS = 5,
        ROTATING = 6
    };

    static platform::WorldLocal<Game*> instance;

    // Starts outside PLAYERINPUT, so no press is read before a start method runs.
    int gameInputMode = NEWROUNDPROCESS;
    int previousMode = NEWROUNDPROCESS;
    int gameplayMode = NORMAL;
    // A second lock next to gameInputMode: both must allow input. ReadyFromXMan sets it.
    bool RoundReady = false;
    bool PlayTutorialMode = false;
    // True for level 1 and false for level 0; EndTutorial picks its ending by it.
    bool tutorialLevel = false;
    // May be empty; EndTutorial checks it before the call.
    std::function<void()> EndTutorialAction;
    bool shapeSwiping = false;
    bool EndProcessing = false;
    bool rayCasted = false;
    // True while the current press has not been used yet.
    bool firstRay = true;
    platform::GameObject* _TouchedObject = nullptr;
    // Result of the latest FindObject, null if nothing was under the pointer. A release does not
    // clear it.
    platform::Collider2D* hit = nullptr;
    platform::Camera* mainCam = nullptr;
    static platform::WorldLocal<float> widthPerc;
    static platform::WorldLocal<float> heightPerc;

    XManager* _XManScript = nullptr;
    ShapeManager* _ShapeManScript = nullptr;
    ShapeSwipe* _ShapeSwipe = nullptr;
    XLine* _XLine = nullptr;
    CannonFire* _CFire = nullptr;
    RoundManager* _RM = nullptr;
    Score* _Score = nullptr;
    TutorialHighlight* _TutHL = nullptr;
    GameManager* _GameManager = nullptr;
    Goal* _Goal = nullptr;

    int GameInputMode() const { return gameInputMode; }
    void SetGameInputMode(int mode) { gameInputMode = mode; }
    bool IsPlayTutorial() const { return PlayTutorialMode; }
    // Answers false when no Game exists, so callers need no check of their own.
    static bool IsPlayingTutorial() { return instance != nullptr && instance->PlayTutorialMode; }
    bool ShapeSwiping() const { return shapeSwiping; }
    void SetShapeSwiping(bool v) { shapeSwiping = v; }
    bool IsPaused() const;

    void MStart();
    void MContinue();
    void MReset();
    void MUpdate();
    platform::Routine ReadyFromXMan();
    platform::Routine EndProcess(bool won, bool menu);
    platform::Routine EndProcessRestart(bool fromAd);

    bool StartShapeSwiping(X* xSCRIPT);
    int NormalGamePlay(platform::GameObject* selectedObject, bool& success, bool& fRay, bool forceTap);
    int TutGamePlay(platform::GameObject* selectedObject, bool& success, bool& fRay, bool forceTap);
    platform::GameObject* FindObject();
    void ResetGameInput();
    void NormalInput();
    void UpdateTouchedObjects();

    void EndTutorial(bool endingCompleted);
    void TutorialHighlightComplete();
    void SetGameplayNormal();
    void SetTutorialMode();
    void SetAutoWin(std::function<void()> endTutorial) { EndTutorialAction = std::move(endTutorial); }
    void RestartLvlClicked();
    void BackToMainMenu();
    void SwitchX(X* x);

    // The throw for a press on a cell: the next-drop cell of the column, if any.
    bool TapLogic(GridCell* cell, bool tutorial);
    void StopGameRoutines() { StopAllRoutines(); }
    // The game-menu button's shown state (the menus come later).
    bool gameMenuBtnHidden = true;

private:
    void PutSceneInMenu();

protected:
    void Awake() override;
    void OnDestroy() override;
};
