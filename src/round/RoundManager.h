#pragma once
// Runs one level as a round: level record, goals and moves, round time and stars, and the three
// ways out of a round (won, failed or quit, restarted) as timed sequences.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class LevelStat;
class Game;
class RoundManagerChecks;
class Goal;
class ShapeManager;
class FlowerStarManager;
class Tamo_Points;
class TAMO;
class TamoInGame;
class TamoInWorld;
class XManager;
class GameMode;

class RoundManager : public platform::Component {
public:
    static platform::WorldLocal<RoundManager*> instance;

    LevelStat* chosenLevel = nullptr;
    int currentRound = 0;
    std::vector<int> availableColours;
    std::vector<int> collectedStars;
    float timeTaken = 0;
    bool isInEndProcess = false;
    bool FromRestart = false;
    std::function<void(bool, int, bool)> CompleteAction;
    std::function<void(int)> LevelStateSave;
    std::function<void()> autoWin;
    std::vector<std::function<void(float)>> winActions;
    TAMO* _Tamo[2] = {nullptr, nullptr};  // 0 the world-map girl, 1 the in-round girl

    Game* _Game = nullptr;
    RoundManagerChecks* _RMC = nullptr;
    Goal* _Goal = nullptr;
    ShapeManager* _ShapeManager = nullptr;
    FlowerStarManager* _FlowerStarManager = nullptr;
    Tamo_Points* _TamoPoints = nullptr;
    XManager* _XManager = nullptr;
    GameMode* _GameMode = nullptr;

    bool IsInEndProcess() const { return isInEndProcess; }
    bool tutorialMode() const;
    std::string LevelID() const;
    std::string WorldID() const;
    int ActualLevelID() const;
    int CurrentRound() const { return currentRound; }
    const std::vector<int>& AvailableColours() const { return availableColours; }
    int GetColour(int v) const;
    TamoInGame* InGameTamo() const;
    TamoInWorld* WorldTamo() const;

    void DefineFirstRounds(LevelStat* lvl, std::function<void(bool, int, bool)> completeAction,
                           std::function<void(int)> levelStateSave);
    void DefineStats();
    void MStart();
    void StartLevel();
    void SetRoundValues();
    void ReadyTamo(int tamo);
    void ReadyTamo(bool inGame) { ReadyTamo(inGame ? 1 : 0); }
    void OpenEyesToGame();
    void ShowTutorialTamo();

    platform::Routine LevelComplete(bool saveAnalytics);
    platform::Routine LevelFailed(bool saveAnalytics, bool menu, bool inGameMaxTurn = false);
    platform::Routine MenuRestartLevel(bool fromAd);
    void BackToMainMenu();
    void AutoLoseRound();

    void StartRoundReset();
    platform::Routine DelayedSetRoundValues();
    void RoundReset();
    void ResetStatues();
    void EndTutorial();
    void AddStar(int i);
    void AddAutoWin(std::function<void()> autoWin_) { autoWin = std::move(autoWin_); }
    void AddWinAction(std::function<void(float)> action) { winActions.push_back(std::move(action)); }
    void SaveAnalytics(bool win);
    void SaveCompletedLevel();
    void SetTamoWin(int tamoi);
    void RemoveTamo(bool menu, int tamoi);

    // The round is ready (input open) and nothing in the world is busy (no capture, slide pass,
    // throw, seed in flight, shuffle, score or moves-counter update, move check holds a token),
    // or the round has ended.
    bool IsSettled() const;

    // Round end results the runner reads: set when the win test passes or the round fails.
    bool won = false;
    bool lost = false;
    // The level-complete sequence has been started this round (it runs once).
    bool completeStarted = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowStatues();
};
