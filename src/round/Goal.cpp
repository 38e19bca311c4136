/*
 * Passes goal events on to one colour's statue, or to the four in turn, and works out from their
 * state how much of the level is left. ObjShow sets a statue up for the round, UpdateGoalText then
 * counts its seeds down, and isComplete reads the result. The counts and flags live in
 * GoalCounter. Colour numbers run from 0 to 3, and other numbers or empty slots change nothing.
 */
#include "round/Goal.h"

#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/GoalCounter.h"

// Flags and triggers from the last round are cleared first, so that none can fire into the new
// intro. With goalMax 12 and inIce false, both counts become 12, colorComplete is false and
// iceComplete is true.
void Goal::ObjShow(int goalNum, int goalMax, bool throwsCol, bool inIce) {
    if (goalNum < 0 || goalNum > 3) return;
    GoalCounter* g = _Goals[static_cast<std::size_t>(goalNum)];
    if (g == nullptr) return;
    if (g->_AnimNew != nullptr) {
        g->_AnimNew->SetBool("inIce", false);
        g->_AnimNew->SetBool("isObj", false);
        g->_AnimNew->ResetTrigger("complete");
        g->_AnimNew->ResetTrigger("intro");
    }
    g->goalText.clear();
    g->iceComplete = !inIce;
    g->tutComplete = false;
    if (!throwsCol && !inIce) {
        // The statue stays out of the level.
        g->colorComplete = true;
        g->isAciveInGame = false;
        g->maxGoal = 0;
        g->temptGoal = 0;
        return;
    }
    g->isAciveInGame = true;
    if (goalMax > 0) {
        g->colorComplete = false;
        if (g->_AnimNew != nullptr) {
            g->_AnimNew->SetBool("inIce", inIce);
            g->_AnimNew->SetBool("isObj", true);
            g->_AnimNew->SetTrigger("intro");
        }
        g->SetGoalValue(goalMax);
    } else {
        // Only its glass to break.
        g->colorComplete = true;
        g->maxGoal = 0;
        g->temptGoal = 0;
        if (g->_AnimNew != nullptr) {
            g->_AnimNew->SetBool("inIce", inIce);
            g->_AnimNew->SetBool("isObj", false);
            g->_AnimNew->SetTrigger("intro");
        }
        g->goalText.clear();
    }
}

void Goal::ArrangeStatues() {
    for (GoalCounter* g : _Goals) {
        if (g != nullptr) g->MStart(rm);
    }
}

void Goal::UpdateGoalText(int val) {
    if (val < 0 || val > 3) return;
    GoalCounter* g = _Goals[static_cast<std::size_t>(val)];
    // The guard stops the count at 0, so a late seed for a finished colour changes nothing.
    if (g != nullptr && g->maxGoal > 0) g->UpdateGoalValue(-1);
}

// More than a query: it may also call ReducePickedNumbers. Glass is not looked at. With three
// statues done and the last needing 8, done is 3 and stillNeeded 8, so the call is made and the
// result is false.
bool Goal::isComplete() {
    int done = 0;
    int stillNeeded = 0;
    for (GoalCounter* g : _Goals) {
        if (g == nullptr || !g->isAciveInGame || g->maxGoal <= 0 || g->colorComplete) {
            ++done;
        } else {
            stillNeeded += g->maxGoal;
        }
    }
    FlowerStarManager* stars = fsm != nullptr ? fsm : FlowerStarManager::instance;
    if (stillNeeded <= 10 && done > 2 && stars != nullptr) stars->ReducePickedNumbers();
    return done == 4 && !Game::IsPlayingTutorial();
}

int Goal::GetRemainingGoals(int goalNum) const {
    if (goalNum < 0 || goalNum > 3 || _Goals[static_cast<std::size_t>(goalNum)] == nullptr) return 0;
    return _Goals[static_cast<std::size_t>(goalNum)]->maxGoal;
}

// Adds to the caller's counter without clearing it, so pass in 0 for a plain count. Unbroken glass
// counts here, unlike in isComplete. With statues 1 and 3 unfinished the counter grows by 2 and 3
// is returned; with none, -1.
int Goal::GetRemainingGoalCol(int& numberOfGoalsRemaining) const {
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        const GoalCounter* g = _Goals[static_cast<std::size_t>(i)];
        if (g == nullptr || !g->isAciveInGame || (g->colorComplete && g->iceComplete)) continue;
        ++numberOfGoalsRemaining;
        last = i;
    }
    return last;
}

bool Goal::IsActive(int goalNum) const {
    if (goalNum < 0 || goalNum > 3) return false;
    const GoalCounter* g = _Goals[static_cast<std::size_t>(goalNum)];
    return g != nullptr && g->isAciveInGame;
}

void Goal::OpenEyes(int colourX) {
    if (!IsActive(colourX)) return;
    GoalCounter* g = _Goals[static_cast<std::size_t>(colourX)];
    if (g->_AnimNew != nullptr) g->_AnimNew->SetBool("eyesOpen", true);
}

void Goal::CloseEyes() {
    for (GoalCounter* g : _Goals) {
        if (g != nullptr && g->isAciveInGame && g->_AnimNew != nullptr) g->_AnimNew->SetBool("eyesOpen", false);
    }
}

void Goal::ColourIceComplete(int col) {
    if (col < 0 || col > 3 || _Goals[static_cast<std::size_t>(col)] == nullptr) return;
    _Goals[static_cast<std::size_t>(col)]->ColourIceComplete();
}

void Goal::ShowText() {
    for (GoalCounter* g : _Goals) {
        if (g != nullptr) g->ShowText();
    }
}

void Goal::CompleteOne() {
    const int col = XManager::lastColour;
    if (col < 0 || col > 3 || _Goals[static_cast<std::size_t>(col)] == nullptr) return;
    _Goals[static_cast<std::size_t>(col)]->ActivateTutorialWin();
}

void Goal::ResetLevel(float waitingTime) {
    // The pointer and the wait are parameters, not captures: parameters are kept in the
    // coroutine's frame, while captures would die with this temporary lambda at the first wait.
    StartRoutine([](Goal* self, float wait) -> platform::Routine {
        if (wait > 0) co_await platform::Seconds{wait};
        for (GoalCounter* g : self->_Goals) {
            if (g != nullptr && g->isAciveInGame && g->_AnimNew != nullptr) g->_AnimNew->SetTrigger("exit");
        }
    }(this, waitingTime));
}
