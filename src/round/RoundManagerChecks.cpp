/*
 * Keeps a round's move, bubble and glass counters and decides from them whether the round is won
 * or out of moves. Targets come from the chosen level's current round, progress from the counters
 * held here. ShapeSwiped takes off a move and, close to the end, starts ShapeCountComplete, which
 * lets scoring settle before it picks win, loss or neither. CheckAchievedLevel starts the win
 * sequence and relies on acheivedLevel, which also marks the manager as ended and won.
 */
#include "round/RoundManagerChecks.h"

#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "round/Game.h"
#include "round/Goal.h"
#include "round/RoundManager.h"
#include "round/Score.h"
#include "round/UISwipeCounter.h"

void RoundManagerChecks::Awake() {
    // Keeps a manager that was set beforehand and otherwise takes the one on the same object;
    // Start needs it in place to register the auto-win callback.
    if (_RM == nullptr) _RM = gameObject()->GetComponent<RoundManager>();
}

void RoundManagerChecks::Start() {
    if (_RM != nullptr) _RM->AddAutoWin([this] { AutoWinRound(); });
}

namespace {
// Null when there is no manager, no chosen level or a level without rounds. The getters below turn
// that into 0.
const LevelStatManager::RoundStats* RoundOf(const RoundManager* rm) {
    if (rm == nullptr || rm->chosenLevel == nullptr || rm->chosenLevel->rounds.empty()) return nullptr;
    return &rm->chosenLevel->rounds[static_cast<std::size_t>(rm->currentRound)];
}
}  // namespace

LevelStat* RoundManagerChecks::chosenLevel() const { return _RM != nullptr ? _RM->chosenLevel : nullptr; }

int RoundManagerChecks::TotalStartingSwipes() const {
    const auto* round = RoundOf(_RM);
    return round != nullptr ? round->swipeCount : 0;
}

int RoundManagerChecks::NumberOfBubblesToPop() const {
    const auto* round = RoundOf(_RM);
    return round != nullptr ? round->numberOfBubblesToPop : 0;
}

int RoundManagerChecks::NumberOfGlassToBreak() const {
    const auto* round = RoundOf(_RM);
    return round != nullptr ? round->numberOfGlass : 0;
}

int RoundManagerChecks::GetNumberOfGlassToBreakPerCol(int col) const {
    const auto* round = RoundOf(_RM);
    if (round == nullptr || col < 0 || col > 3) return 0;
    return round->numberOfGlassPerColours[static_cast<std::size_t>(col)];
}

int RoundManagerChecks::Difficulty() const {
    LevelStat* level = chosenLevel();
    return level != nullptr ? static_cast<int>(level->_difficulty) : 0;
}

// Without a counter this is 0, which CheckShapeCount and MovesMayRunOut read as out of moves.
int RoundManagerChecks::swipeCount() const { return _SwipeCounter != nullptr ? _SwipeCounter->swipeCount : 0; }

void RoundManagerChecks::ShapeSwiped() {
    ++totalSwipes;
    const bool rewarding = _XManager != nullptr && _XManager->roundRewarding;
    if (_SwipeCounter != nullptr) _SwipeCounter->UpdateValue(-1, false, 0, rewarding);
    CheckShapeCount();
}

void RoundManagerChecks::CheckShapeCount() {
    // The check begins at one move left, not at none, because the last change of the count may
    // still be pending. If acheivedLevel is true here, it has already marked the round won and no
    // routine starts; a later CheckAchievedLevel call still gets through.
    if (swipeCount() <= 1 && !acheivedLevel()) StartRoutine(ShapeCountComplete());
}

bool RoundManagerChecks::MovesMayRunOut() const {
    return swipeCount() <= 1 || (_SwipeCounter != nullptr && _SwipeCounter->waitingForSwipeCounter > 0);
}

platform::Routine RoundManagerChecks::ShapeCountComplete() {
    // Held in a local, so the activity lasts through all the waits below.
    const platform::ActivityToken busy = world().activity().Hold("move check");
    co_await platform::EndOfFrame();
    // Score keeps this flag false while a ShowScore routine is pending, so the last seeds are
    // counted before the decision.
    co_await platform::Until{[]() -> bool { return Score::ReadyToCheckScore; }};
    co_await platform::Until{[this] { return _SwipeCounter == nullptr || _SwipeCounter->waitingForSwipeCounter <= 0; }};
    // A win found meanwhile takes precedence over running out of moves.
    if (acheivedLevel()) {
        // Won by a capture that scored no seed (glass only): end it as a win, not a stall.
        CheckAchievedLevel(true);
    } else if (swipeCount() <= 0 && _RM != nullptr && !_RM->tutorialMode() && !_RM->isInEndProcess) {
        // Started with one move left and still at one here, the routine ends without a result and
        // play goes on. A loss needs a count of 0 or less, no tutorial and no end already in
        // progress.
        _RM->StartRoutine(_RM->LevelFailed(true, false));
    }
}

// Not a plain query: on success it sets isInEndProcess and won on the manager, so call it only
// where a win may be declared. The goal must be complete and no glass left; with 5 to break and 5
// broken the difference is 0 and passes. Without a goal there is no win.
bool RoundManagerChecks::acheivedLevel() {
    if (_Goal == nullptr) return false;
    if (!_Goal->isComplete()) return false;
    if (Game::IsPlayingTutorial()) return false;
    if (NumberOfGlassToBreak() - NumberOfGlassBrocken > 0) return false;
    if (_RM != nullptr) {
        _RM->isInEndProcess = true;
        _RM->won = true;
    }
    return true;
}

void RoundManagerChecks::CheckAchievedLevel(bool saveAnalytics) {
    // One end sequence per round: a second scored seed of the winning capture starts none.
    if (_RM == nullptr || _RM->completeStarted || (_RM->isInEndProcess && !_RM->won)) return;
    if (acheivedLevel()) _RM->StartRoutine(_RM->LevelComplete(saveAnalytics));
}

void RoundManagerChecks::RemoveGlass(int col) {
    // The total rises before the colour is checked, so glass with a colour outside 0..3 still
    // counts towards it.
    ++NumberOfGlassBrocken;
    if (col < 0 || col > 3) return;
    int& broken = numberOfGlassBrockenByCol[static_cast<std::size_t>(col)];
    ++broken;
    // With a target of 2, the second break gives 2 - 2 = 0 and reports the colour as complete.
    if (GetNumberOfGlassToBreakPerCol(col) - broken < 1 && _Goal != nullptr) _Goal->ColourIceComplete(col);
    // The last glass can complete a round whose statues are already full.
    if (NumberOfGlassToBreak() - NumberOfGlassBrocken <= 0 && Game::instance != nullptr && Game::instance->RoundReady) {
        CheckAchievedLevel(true);
    }
}

bool RoundManagerChecks::ColorTargetsRemaining(int& goalCol) {
    int remaining = 0;
    // goalCol is written even when the result is false, so callers must go by the return value.
    goalCol = _Goal != nullptr ? _Goal->GetRemainingGoalCol(remaining) : -1;
    return goalCol >= 0 && remaining == 1;
}

// Only raises the counters to their targets. It starts no end sequence and leaves the goal alone,
// which acheivedLevel still asks.
void RoundManagerChecks::AutoWinRound() {
    NumberOfBubblesPopped = NumberOfBubblesToPop();
    NumberOfGlassBrocken = NumberOfGlassToBreak();
    for (int c = 0; c < 4; ++c)
        numberOfGlassBrockenByCol[static_cast<std::size_t>(c)] = GetNumberOfGlassToBreakPerCol(c);
}

// Total and per-colour glass are cleared together to stay in step. Bubbles and totalSwipes survive
// this call; ResetRoundCounters clears them too.
void RoundManagerChecks::ResetLevelStats() {
    NumberOfGlassBrocken = 0;
    numberOfGlassBrockenByCol = {};
    if (_SwipeCounter != nullptr) _SwipeCounter->waitingForSwipeCounter = 0;
}

void RoundManagerChecks::ResetRoundCounters() {
    ResetLevelStats();
    NumberOfBubblesPopped = 0;
    totalSwipes = 0;
}
