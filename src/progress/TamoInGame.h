#pragma once
// The girl on the board: reacts to the round, teaches the first levels, receives flower stars.
#include "board/BoardWatcher.h"
#include "progress/TAMO.h"

class TamoInGame : public TAMO, public BoardWatcher {
public:
    platform::Animator* _CamAnim = nullptr;
    platform::GameObject* goalObj = nullptr;
    platform::Animator* _SwipeCountAnim = nullptr;

    void StartInGame(int worldNUm, int LevelNum) override;
    void SetTutorial(int worldNUm, int LevelNum);
    void NextTutorialPart();
    void FinishedTutorial();
    void Shuffle() override;
    void AddStarFlower();
    void EyesOpen();
    void PoppedBubble(int) override {}
    void Lost() override;
    void Won() override;

protected:
    void Awake() override;
};
