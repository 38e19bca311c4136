// The board manager's captures: a traced shape, the reward phase after a won level, and the
// girl's own throws that fill the board for the tutorial.
#include <algorithm>

#include "audio/SoundController.h"
#include "board/GridCell.h"
#include "board/GridRestructure.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/StaticGameTools.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "effects/ShakeEffect.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "round/AnimationPace.h"
#include "round/CannonFire.h"
#include "round/EndOFLevelPS.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeManager.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"

using platform::NextFrame;
using platform::Routine;
using platform::Seconds;
using platform::Until;

namespace {
// Tolerates a null cell. CaptureShapes asks it twice, once when gathering and once after a wait,
// because a cell may lose its seed in between.
bool HoldsSeed(const GridCell* cell) { return cell && cell->inUse && cell->_X_; }
}  // namespace

// Takes the cells by value because CaptureShapes starts this routine without awaiting it, and its
// own list is gone before the removal ends. An empty list is accepted: the routine still runs
// through and lowers its flags.
Routine XManager::ShapeFound(std::vector<GridCell*> CellCombination, bool fromSwiping, bool fromReward) {
    if (fromSwiping) numberOfSwipes += 1;
    if (!CellCombination.empty() && CellCombination.front()) lastColour = CellCombination.front()->colourX;
    if (_Game) {
        // The mode from before the capture is kept in previousMode, but the end of this routine
        // sets PLAYERINPUT outright and does not restore it.
        _Game->previousMode = _Game->gameInputMode;
        _Game->gameInputMode = Game::PAUSED;
    }
    // Stays up across the whole removal. DoRoundReward waits on it before its next turn, so it
    // must come down on the way out.
    shapeRemoving = true;
    platform::ActivityToken busy = world().activity().Hold("capture");
    // A bigger shape gives a little more of a bump; the reward's captures are lighter.
    if (gridShake != nullptr) {
        const float cells = static_cast<float>(CellCombination.size());
        // A swiped shape of five cells shakes with 0.045 + 0.03 = 0.075, and the same shape in the
        // reward with 0.03 + 0.03 = 0.06.
        gridShake->PlayShake(0.3f, 7.0f, (fromReward ? 0.03f : 0.045f) + 0.006f * cells);
    }
    if (_GridRestructure) co_await _GridRestructure->ShapeFound(CellCombination, fromSwiping, fromReward);
    if (_FlowerStarManager) _FlowerStarManager->ShapeSwiped();
    hintTimer = 0;
    FindAllFirstCells();
    if (_Game) _Game->gameInputMode = Game::PLAYERINPUT;
    // The flag is still set if the last full check found no place for the target shape. The check
    // is repeated now that the board has changed, though it returns at once while FirstCells holds
    // a cell or the reward is running.
    if (checkedShuffling) CheckAnyPlayerLocations();
    shapeRemoving = false;
    busy.Release();
    if (_ShapeManager) _ShapeManager->checkingShape = false;
}

// Alternates a capture turn with a spawning turn until the counter has no moves left. The
// swipesRemaining argument is overwritten at the start of each turn with the live count, so the
// value passed in does not matter. The moves are booked by RewardParticleToCell, one for each
// picked cell.
Routine XManager::DoRoundReward(int swipesRemaining) {
    // While this is up CheckAnyPlayerLocations returns early, so a board emptied by the reward
    // does not book a shuffle.
    roundRewarding = true;
    const platform::ActivityToken busy = world().activity().Hold("round reward");
    co_await PacedWait(world(), 1.1f);
    if (_TargetShapes) _TargetShapes->HideShape();
    // Worked out once, so each later turn uses the same size even as the board empties.
    const int numberToPopEachTurn = RewardPopCount(GetNumberOFNormalCells());
    if (chosenLevel && chosenLevel->actualLvlID == 64) {
        audio::SoundController::Instance().RemoveStartSFX();
        audio::SoundController::Instance().PlayNewAmbienceSound(audio::Ambience::Quiet);
    } else {
        audio::SoundController::Instance().PlayNewSound(audio::Music::RoundReward);
    }
    co_await PacedWait(world(), 0.65f);
    UISwipeCounter* counter = _RMC ? _RMC->_SwipeCounter : nullptr;
    // Without a checks object this gives zero, which ends the loop before its first turn.
    auto movesLeft = [this] { return _RMC ? _RMC->swipeCount() : 0; };
    auto counting = [counter] { return counter && counter->waitingForSwipeCounter > 0; };
    bool capture = true;
    bool captureTookNothing = false;
    while (true) {
        if (movesLeft() <= 0) break;
        // The count is read after the counter has settled, since a value still being counted down
        // would spoil the comparison with before further down.
        co_await Until{[counting] { return !counting(); }};
        swipesRemaining = movesLeft();
        const int before = swipesRemaining;
        if (capture) {
            co_await CaptureShapes(numberToPopEachTurn);
            co_await Until{[this] { return !CapturingShapes; }};
            // CaptureShapes returns while its ShapeFound is still running, so this wait is what
            // keeps the spawning turn from starting in the middle of a removal.
            co_await Until{[this] { return !shapeRemoving; }};
        } else {
            co_await Until{[this] { return !_GridRestructure || !_GridRestructure->checkingSlides; }};
            co_await SpawnEndOfLevelXs(numberToPopEachTurn, swipesRemaining, false);
            co_await Until{[this] { return endOfLevelSpawnXs; }};
        }
        co_await PacedWait(world(), 0.5f);
        co_await Until{[counting] { return !counting(); }};
        // A board where nothing can be captured and nothing thrown would keep the phase going
        // for ever: it ends when a capture took no move and the next spawn found no free cell.
        if (capture) {
            // With six moves before and six after, the capture took nothing. The result is carried
            // over the following spawning turn, where it is read together with FirstCells.
            captureTookNothing = movesLeft() == before;
        } else if (captureTookNothing && FirstCells.empty()) {
            platform::Log::Info("The reward ends early: nothing on the board can take the moves left");
            break;
        }
        capture = !capture;
    }
    co_await PacedWait(world(), 0.1f);
    roundRewarding = false;
}

// Picks single seeds, not a traced shape, and hands them to ShapeFound as one capture. The number
// is held down by the moves left, by maxNumberToGrab and by a ceiling of 26, as the loop stops
// once more than 25 are held.
Routine XManager::CaptureShapes(int maxNumberToGrab) {
    CapturingShapes = true;
    const platform::ActivityToken busy = world().activity().Hold("reward capture");
    std::vector<GridCell*> candidates;
    for (GridCell* cell : gridCell) {
        if (IsNonTrappedSeedCell(cell->gridState) && HoldsSeed(cell)) candidates.push_back(cell);
    }
    StaticGameTools::Shuffle(candidates);
    co_await PacedWait(world(), 0.02f);
    // Seeds with a star flower come first, then those with a bubble, then the rest. The sort is
    // stable, so the shuffle before it still decides the order within each group.
    std::stable_sort(candidates.begin(), candidates.end(), [](const GridCell* a, const GridCell* b) {
        const bool flowerA = a->_X_ && a->_X_->hasStarFlower, flowerB = b->_X_ && b->_X_->hasStarFlower;
        if (flowerA != flowerB) return flowerA;
        const bool bubbleA = a->_X_ && a->_X_->hasBubble, bubbleB = b->_X_ && b->_X_->hasBubble;
        return bubbleA && !bubbleB;
    });
    std::vector<GridCell*> picked;
    if (maxNumberToGrab > 0) {
        const int moves = _RMC ? _RMC->swipeCount() : 0;
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const int count = static_cast<int>(picked.size());
            // With three moves left, a limit of five and ten candidates, three cells are picked
            // and the fourth pass stops here. Each pick costs a move, so there must not be more
            // picks than moves.
            if (count >= moves || count > 25) break;
            if (HoldsSeed(candidates[i])) picked.push_back(candidates[i]);
            // Counts candidates looked at, not cells picked: one that lost its seed during the
            // wait still uses up a place.
            if (static_cast<int>(i) + 1 == maxNumberToGrab) break;
        }
    }
    if (!picked.empty()) {
        if (endOfLevelPS) endOfLevelPS->SetParticles(picked);
        co_await PacedWait(world(), 0.1f);
        for (std::size_t i = 0; i < picked.size(); ++i) {
            if (endOfLevelPS) endOfLevelPS->AnimateParticles(true);
            // Started without awaiting, so the reveals of neighbouring picks overlap.
            StartRoutine(RewardParticleToCell(picked[i], picked[i]->_X_));
            co_await PacedWait(world(), platform::Random::Range(0.13f, 0.2f));
        }
        float waited = 0;
        // The wait is bounded so that a particle effect which does not finish cannot hold up the
        // reward. After the limit it is marked complete and stopped by hand.
        while (endOfLevelPS && !endOfLevelPS->Complete() && waited < world().Get<AnimationPace>().Seconds(3.0f)) {
            co_await NextFrame{};
            waited += world().clock().deltaTime;
        }
        if (endOfLevelPS && !endOfLevelPS->Complete()) {
            endOfLevelPS->complete = true;
            endOfLevelPS->StopParticle();
        }
    }
    // Runs for an empty pick too, so the first cells are looked up again even when nothing was
    // captured.
    StartRoutine(ShapeFound(picked, true, true));
    co_await PacedWait(world(), 0.1f);
    CapturingShapes = false;
}

// Books the move before the wait and shows the result after it. The seed is passed in separately,
// so the eyes opened are those of the seed that was picked, whatever the cell holds by then.
Routine XManager::RewardParticleToCell(GridCell* cell, X* x) {
    if (_RMC && _RMC->_SwipeCounter) _RMC->_SwipeCounter->UpdateValue(-1, false, 0, roundRewarding);
    co_await PacedWait(world(), 1.0f);
    if (x) x->OpenEyes();
    if (cell && cell->backgroundScript && cell->backgroundScript->animator) {
        cell->backgroundScript->animator->SetBool("CellRewarding", true);
    }
}

// The moves left are first reduced by the seeds already active. With ten moves, four active seeds
// and a turn size of five, n is 6 and e is 5, so up to six cells are returned. If the active seeds
// cover the moves, the list is empty.
std::vector<GridCell*> XManager::SpawnPicks(int numberToPopEachTurn, int swipesRemaining) const {
    const int n = swipesRemaining - NumberOfActiveXs();
    std::vector<GridCell*> picks;
    if (n <= 0) return picks;
    const int e = std::min(numberToPopEachTurn, n);
    // Bottom row first, each row from the left; one more than e is collected.
    for (int row = 0; e > 0 && row < numberOfRows && static_cast<int>(picks.size()) <= e; ++row) {
        for (int column = 0; column < numberOfColums; ++column) {
            GridCell* cell = FindCell(row, column);
            if (cell && IsNonTrappedSeedCell(cell->gridState)) picks.push_back(cell);
            // Leaves the row as soon as e + 1 cells are held; the same count in the outer
            // condition then ends the search.
            if (static_cast<int>(picks.size()) > e) break;
        }
    }
    return picks;
}

// Throws one seed for each usable pick. The index moves on when a pick is passed over; after a
// throw the pick is erased and the next one slides into its place. In the reward a pick just
// chooses a column, while in the tutorial the target comes from FirstCells alone.
Routine XManager::SpawnEndOfLevelXs(int numberToPopEachTurn, int swipesRemaining, bool fromTutorial) {
    endOfLevelSpawnXs = false;
    std::vector<GridCell*> picks = SpawnPicks(numberToPopEachTurn, swipesRemaining);
    if (!picks.empty()) {
        if (!fromTutorial) audio::SoundController::Instance().PlayRewardSpawnSound();
        StaticGameTools::Shuffle(picks);
    }
    auto sliding = [this](int column) {
        return std::find(ColsActiveInSliding.begin(), ColsActiveInSliding.end(), column) != ColsActiveInSliding.end();
    };
    auto throwInto = [this](GridCell* target) {
        if (!_CannonFire) return;
        _CannonFire->targetGridCell = target;
        _CannonFire->OverRideFire(true);
    };
    std::size_t i = 0;
    while (i < picks.size()) {
        GridCell* pick = picks[i];
        // Gives the board a brief moment to open a first cell, then passes over this pick, so a
        // full board runs through the list and cannot loop for ever.
        if (FirstCells.empty()) {
            co_await PacedWait(world(), 0.03f);
            if (FirstCells.empty()) {
                ++i;
                continue;
            }
        }
        co_await Until{[this] { return !_GridRestructure || !_GridRestructure->checkingSlidesInProgress; }};
        if (!fromTutorial) {
            auto target = std::find_if(FirstCells.begin(), FirstCells.end(),
                                       [pick](const GridCell* c) { return c->column == pick->column; });
            // A column with no first cell, or one in which a slide is active, cannot take the
            // throw now, and its pick is skipped.
            if (target == FirstCells.end() || sliding((*target)->column)) {
                ++i;
                continue;
            }
            throwInto(*target);
            picks.erase(picks.begin() + static_cast<std::ptrdiff_t>(i));
            co_await PacedWait(world(), 0.5f);
            continue;
        }
        // Sorts a copy, leaving FirstCells in its own order. Cells with an occupied neighbour of
        // the same colour at a side, above or below go first, which helps the target shape to
        // appear sooner.
        std::vector<GridCell*> ordered = FirstCells;
        std::stable_sort(ordered.begin(), ordered.end(), [this](GridCell* a, GridCell* b) {
            auto matches = [this](GridCell* cell) {
                for (int dir : {ShapeManager::left, ShapeManager::right, ShapeManager::down, ShapeManager::up}) {
                    GridCell* next = GetCellViaDirection(nullptr, cell, dir);
                    if (next && next->inUse && next->colourX == cell->colourX) return true;
                }
                return false;
            };
            return matches(a) && !matches(b);
        });
        if (ordered.empty()) {
            ++i;
            continue;
        }
        bool removed = false;
        if (!sliding(ordered.front()->column)) {
            throwInto(ordered.front());
            picks.erase(picks.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
            co_await PacedWait(world(), 0.5f);
        }
        // The tutorial needs just one place where the target shape can be traced, so filling stops
        // there. This is tested even when the throw was held back by a slide.
        if (!FindCellsForShape(true).empty()) break;
        if (!removed) ++i;
    }
    co_await PacedWait(world(), 0.2f);
    endOfLevelSpawnXs = true;
}

Routine XManager::TamoPreparingGrid(std::function<void(bool)> _event) {
    _TamoPreparingGrid = true;
    const platform::ActivityToken busy = world().activity().Hold("girl fills the board");
    if (_Game) _Game->RoundReady = false;
    co_await Seconds{1.0f};
    // The same number goes in as turn size and as moves, so the seeds already active are what
    // lowers it. Seven rows of six give 38.
    const int count = numberOfRows * numberOfColums - 4;
    co_await SpawnEndOfLevelXs(count, count, true);
    co_await Seconds{0.01f};
    co_await Until{[this] { return !Shuffling(); }};
    // With no first cell left, a stuck board may have booked a shuffle that starts a little later,
    // so the routine waits once more before it reports the board ready.
    if (FirstCells.empty() && !roundRewarding) {
        co_await Seconds{1.0f};
        co_await Until{[this] { return !Shuffling(); }};
    }
    // The callback runs while RoundReady is still false and _TamoPreparingGrid still holds back
    // tutorial hints.
    if (_event) _event(true);
    if (_Game) _Game->RoundReady = true;
    _TamoPreparingGrid = false;
}
