#include "round/TutorialHighlight.h"

#include "platform/core/Log.h"
#include "round/Game.h"

void TutorialHighlight::SetSteps(std::vector<Step> newSteps) {
    steps = std::move(newSteps);
    currentStep = 0;
    currentTapColumn = steps.empty() ? -1 : steps.front().tapColumn;
}

TutorialHighlight::PlayerInput TutorialHighlight::GetCurrentTutInput() const {
    const Step* step = CurrentStep();
    return step != nullptr ? step->input : User;
}

const TutorialHighlight::Step* TutorialHighlight::CurrentStep() const {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<std::size_t>(currentStep)];
}

bool TutorialHighlight::CheckCellLocations(int row, int column) const {
    const Step* step = CurrentStep();
    if (step == nullptr) return true;
    if (step->swipeCells.empty()) return false;
    return step->swipeCells.front() == std::make_pair(row, column);
}

bool TutorialHighlight::IsCellInSwipe(int row, int column) const {
    const Step* step = CurrentStep();
    if (step == nullptr) return true;
    for (const auto& cell : step->swipeCells) {
        if (cell == std::make_pair(row, column)) return true;
    }
    return false;
}

void TutorialHighlight::Advance() {
    ++currentStep;
    const Step* step = CurrentStep();
    currentTapColumn = step != nullptr ? step->tapColumn : -1;
}

void TutorialHighlight::TappedComplete() {
    if (GetCurrentTutInput() == Tap) Advance();
}

void TutorialHighlight::SwipeComplete() {
    if (GetCurrentTutInput() != Swipe) return;
    Advance();
    // The last step done: the tutorial ends completed.
    if (currentStep >= static_cast<int>(steps.size()) && running) EndTutorial(true);
}

platform::Routine TutorialHighlight::MStart() {
    currentStep = 0;
    const Step* step = CurrentStep();
    currentTapColumn = step != nullptr ? step->tapColumn : -1;
    running = true;
    platform::Log::Info("tutorial: start");
    co_return;
}

void TutorialHighlight::EndTutorial(bool completed) {
    if (!running) return;
    running = false;
    platform::Log::Info(completed ? "tutorial: complete" : "tutorial: ended");
    Game* game = _Game != nullptr ? _Game : Game::instance;
    if (game != nullptr) game->EndTutorial(completed);
}
