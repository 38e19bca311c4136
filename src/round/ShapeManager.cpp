/*
 * Keeps the queue of target shapes and decides whether a traced path matches its head. MStart
 * works out the allowed shapes and loads the starting queue; after that each match drops the head
 * and draws a new tail. CheckCorrectShape stores a verdict in checkedShapeAndCorrect, which
 * CheckShape takes over without comparing again; on a match it starts the capture and reports the
 * move. A match leaves the verdict set, so Reset has to clear it before the next trace.
 */
#include "round/ShapeManager.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "audio/VibrateManager.h"
#include "board/GridLevel.h"
#include "board/LevelStat.h"
#include "board/X.h"
#include "board/XManager.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeSwipe.h"
#include "round/TutorialHighlight.h"
#include "round/UITargetShape.h"

const std::array<std::string, 7> ShapeManager::ShapeNames{"Square", "Z", "Line", "L", "Corner", "Dash", "3Line"};
// RandomShape may draw these a third time in a row; other shapes are held back after two.
const std::vector<ShapeManager::ShapeNumbers> ShapeManager::ShapeNumbersAllowedMoreThanTwo{Dash, Corner, ThreeLine};

ShapeManager::ShapeManager() : Shapes(BuildShapeCatalogue()) {}

void ShapeManager::Awake() {
    if (_ShapeSwipe == nullptr) _ShapeSwipe = gameObject()->GetComponent<ShapeSwipe>();
}

void ShapeManager::OnDestroy() {}

void ShapeManager::MStart() {
    CheckAvailableShapes();
    nextShape.clear();
    SetNormalCols();
}

// Stops the routines only; the queue and the verdict stay as they are.
void ShapeManager::RoundReset() { StopAllRoutines(); }

Shape& ShapeManager::CurrentShape() { return GetShapeByType(ShapeNum()); }

// An empty queue reads as 0, Square, so CurrentShape has a shape to return.
int ShapeManager::ShapeNum() const { return nextShape.empty() ? 0 : nextShape.front(); }

std::string ShapeManager::TargetShape() const {
    const int n = ShapeNum();
    return n >= 0 && n < 7 ? ShapeNames[static_cast<std::size_t>(n)] : std::string();
}

// Numbers outside the catalogue are clamped: -1 gives the first shape and 9 the last.
Shape& ShapeManager::GetShapeByType(int shapeNum) {
    return Shapes[static_cast<std::size_t>(std::clamp(shapeNum, 0, static_cast<int>(Shapes.size()) - 1))];
}

ShapeManager::ShapeNumbers ShapeManager::GetLowestValue() const {
    ShapeNumbers lowest = Square;
    // Higher than the step counts in the catalogue, so the first available shape replaces the
    // Square default. With only Z and Line available, both at 3 steps, the result is Line.
    int bound = 10;
    for (ShapeNumbers shape : availableShapesByShapes) {
        const int steps = Shapes[static_cast<std::size_t>(shape)].lowestShapeNumSwipes;
        // The later shape wins a tie.
        if (steps <= bound) {
            bound = steps;
            lowest = shape;
        }
    }
    return lowest;
}

void ShapeManager::CheckAvailableShapes() {
    std::vector<std::string> excluded;
    RoundManager* rm = RoundManager::instance;
    // Without a manager or a chosen level nothing is excluded and all seven shapes are available.
    if (rm != nullptr && rm->chosenLevel != nullptr) excluded = rm->chosenLevel->shapesNOTToInclude;
    SetAvailableShapes(excluded);
    if (_UITargetShape != nullptr) _UITargetShape->StartRoutine(_UITargetShape->SetInitiateShapes());
}

void ShapeManager::SetAvailableShapes(const std::vector<std::string>& shapesNotToInclude) {
    availableShapes.clear();
    availableShapesByShapes.clear();
    for (int i = 0; i < static_cast<int>(ShapeNames.size()); ++i) {
        const auto& name = ShapeNames[static_cast<std::size_t>(i)];
        // Names must match ShapeNames exactly, such as "3Line"; an unknown name excludes nothing.
        // The two lists are filled side by side and hold the same shapes in the same order.
        if (std::find(shapesNotToInclude.begin(), shapesNotToInclude.end(), name) != shapesNotToInclude.end()) continue;
        availableShapes.push_back(i);
        availableShapesByShapes.push_back(static_cast<ShapeNumbers>(i));
    }
}

void ShapeManager::SetNormalCols() {
    // Zero-filled, so without a grid level the queue becomes ten Squares.
    std::array<int, 10> shapes{};
    if (_XManager != nullptr && _XManager->_GridLevel != nullptr) _XManager->_GridLevel->LoadStartingShapes(shapes);
    SetQueue(std::vector<int>(shapes.begin(), shapes.end()));
}

void ShapeManager::SetQueue(const std::vector<int>& shapes) {
    // The level's starting targets are used as they are, even ones the level excludes.
    nextShape = shapes;
    if (_UITargetShape != nullptr && !nextShape.empty()) _UITargetShape->InitiateShapes(nextShape.front());
}

int ShapeManager::RandomShape() {
    std::vector<int> candidates = availableShapes;
    if (candidates.empty()) candidates.push_back(Square);
    const std::size_t n = nextShape.size();
    // Looks at the last two entries of the queue, not at the current target. After Z, Z the next
    // draw leaves Z out, while after Dash, Dash it may be Dash again. With a single candidate the
    // rule is skipped, as nothing would be left to draw.
    if (n >= 2 && nextShape[n - 1] == nextShape[n - 2] && candidates.size() > 1) {
        const int repeated = nextShape[n - 1];
        const bool allowed = std::find(ShapeNumbersAllowedMoreThanTwo.begin(), ShapeNumbersAllowedMoreThanTwo.end(),
                                       repeated) != ShapeNumbersAllowedMoreThanTwo.end();
        if (!allowed) candidates.erase(std::remove(candidates.begin(), candidates.end(), repeated), candidates.end());
    }
    // Lays the weights end to end. With only Corner (80) and Dash (100), Corner gets 0 to 80, Dash
    // 80 to 180 and sum is 180; a draw of 79 picks Corner, 80 picks Dash. The ranges are written
    // into the shared catalogue entries and hold for this draw only.
    int sum = 0;
    for (int c : candidates) {
        Shape& shape = GetShapeByType(c);
        shape.randomRangeMin = sum;
        sum += shape.randomChance;
        shape.randomRangeMax = sum;
    }
    const int r = platform::Random::Range(0, sum);
    int pick = candidates.front();
    for (int c : candidates) {
        const Shape& shape = GetShapeByType(c);
        // A draw on a boundary goes to the later candidate.
        if (shape.randomRangeMin <= r && r <= shape.randomRangeMax) pick = c;
    }
    nextShape.push_back(pick);
    return pick;
}

void ShapeManager::CheckCorrectShape(const std::vector<int>& combination,
                                     const std::vector<GridCell*>& cellCombination) {
    if (CheckingTheShape(combination, cellCombination)) {
        audio::VibrateManager::Instance().Vibrate(audio::VibrationType::SwipeCorrect, 1);
    }
}

bool ShapeManager::CheckingTheShape(const std::vector<int>& combination, const std::vector<GridCell*>&) {
    // Each call overwrites the verdict, so a trace that grows past the shape loses its match: for
    // Corner, D, R is right and D, R, R is not.
    checkedShapeAndCorrect = TraceMatchesShape(CurrentShape(), combination);
    return checkedShapeAndCorrect;
}

void ShapeManager::CheckShape(const std::vector<int>& combination, std::vector<GridCell*>& cellCombination,
                              bool& foundShape) {
    Game* game = _Game != nullptr ? _Game : Game::instance;
    // Copied before CheckingTheShape can overwrite the flag. The copy also decides below whether
    // the tutorial highlight may advance, which happens only for a match seen during the trace.
    const bool seenWhileTracing = checkedShapeAndCorrect;
    if (!seenWhileTracing && !CheckingTheShape(combination, cellCombination)) {
        foundShape = false;
        if (_UITargetShape != nullptr) _UITargetShape->WrongShape();
        if (_ShapeSwipe != nullptr) {
            // combinationX may name the same X more than once; the list makes sure each is reset a
            // single time.
            std::vector<X*> seen;
            for (X* x : _ShapeSwipe->combinationX) {
                if (x == nullptr || std::find(seen.begin(), seen.end(), x) != seen.end()) continue;
                seen.push_back(x);
                x->ResetAnim();
            }
        }
        checkedShapeAndCorrect = false;
        checkingShape = false;
        if (game != nullptr) game->shapeSwiping = false;
        return;
    }
    foundShape = true;
    // Moves the queue on, so from here CurrentShape is the next target, no longer the one just
    // matched.
    FoundShape();
    if (_XManager != nullptr) _XManager->StartRoutine(_XManager->ShapeFound(cellCombination, true, false));
    audio::VibrateManager::Instance().Vibrate(audio::VibrationType::NormalSwipe,
                                              static_cast<int>(cellCombination.size()));
    if (seenWhileTracing && game != nullptr && game->PlayTutorialMode && game->_TutHL != nullptr) {
        const auto input = game->_TutHL->GetCurrentTutInput();
        if (input == TutorialHighlight::Swipe || input == TutorialHighlight::User) game->TutorialHighlightComplete();
    }
    RoundManager* rm = RoundManager::instance;
    // Comes after the capture has been started: ShapeSwiped may begin the out-of-moves check,
    // which waits for pending scores before it decides.
    if (rm != nullptr && rm->_RMC != nullptr) rm->_RMC->ShapeSwiped();
}

void ShapeManager::FoundShape() {
    audio::SoundController::Instance().PlaySplat();
    checkingShape = false;
    // One out and one in keeps a queue of ten at ten. ShapeNum below then gives the former second
    // entry, or the fresh draw if the queue was empty.
    if (!nextShape.empty()) nextShape.erase(nextShape.begin());
    RandomShape();
    if (_UITargetShape != nullptr) _UITargetShape->StartShowNextShape(ShapeNum());
}

// Clears the state of one trace and leaves the target queue alone.
void ShapeManager::Reset() {
    checkingShape = false;
    checkedShapeAndCorrect = false;
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game != nullptr) game->shapeSwiping = false;
}
