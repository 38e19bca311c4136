/*
 * Collects the state of a running round into a plain RoundSnapshot and turns that into JSON.
 * TakeRoundSnapshot finds the managers of the given world and copies from whichever exist, so a
 * missing one leaves its fields at their defaults. ToJson works from the snapshot alone.
 * IsRoundSettled and RoundResult ask the round manager directly and build no snapshot.
 */
#include "scenes/RoundSnapshot.h"

#include "board/GridCell.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/X.h"
#include "board/XManager.h"
#include "input/ControllerIcons.h"
#include "input/CursorCell.h"
#include "input/CursorCellControl.h"
#include "platform/scene/World.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"
#include "round/ShapeManager.h"
#include "round/TutorialHighlight.h"
#include "round/UISwipeCounter.h"
#include "scenes/SceneRefs.h"
#include "ui/LocalisationManager.h"
#include "ui/MenuSnapshot.h"

namespace {

// The runner asks every frame: the published instance saves a search of the scene.
RoundManager* RoundManagerOf(platform::World& world) {
    RoundManager* rm = RoundManager::instance;
    // The static instance may be unset or belong to another world; the search is then limited to
    // the world that was asked about.
    if (rm == nullptr || &rm->world() != &world) rm = world.FindObjectOfType<RoundManager>(true);
    return rm;
}

// The scene's one T: the one noted as the scene was built, else a search of every component
// (the bot asks before each move, and a search walks thousands of them).
template <class T>
T* TheOne(platform::World& world) {
    // The search below runs when the world has no SceneRefs and also when its SceneRefs has no T
    // noted, so the result can still be null.
    if (const SceneRefs* refs = world.Find<SceneRefs>()) {
        if (T* noted = refs->Get<T>()) return noted;
    }
    return world.FindObjectOfType<T>(true);
}

// won is tested first, so a round with both flags set reads as "won".
std::string ResultOf(const RoundManager& rm) { return rm.won ? "won" : rm.lost ? "lost" : "playing"; }

bool IsTutorialLevel(const RoundManager& rm) {
    // Levels 0_0 and 0_1 count as tutorial levels; 0_2 and 1_0 do not.
    return rm.chosenLevel != nullptr && rm.chosenLevel->worldID == 0 && rm.chosenLevel->levelID <= 1;
}

nlohmann::ordered_json TutorialOf(const TutorialHighlight* tutorial) {
    // Null means that no lesson is running, whether the highlight is absent or just not in a
    // tutorial.
    if (tutorial == nullptr || !tutorial->inTut) return nullptr;
    static const char* const kinds[] = {"Swipe", "Tap", "None", "User"};
    const TutorialHighlight::PlayerInput kind = tutorial->GetCurrentTutInput();
    nlohmann::ordered_json j;
    j["step"] = tutorial->allTutInputsIndex;
    // The input kind is used as an index, so the order of the names must follow the values of
    // PlayerInput, and a new kind needs a name here.
    j["kind"] = kinds[kind];
    // A column has meaning for a tap alone; the other kinds give null. In the same way, cells is
    // filled for a swipe and is otherwise an empty array.
    j["column"] = kind == TutorialHighlight::Tap ? nlohmann::ordered_json(tutorial->currentTapColumn()) : nullptr;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    if (kind == TutorialHighlight::Swipe) {
        for (const GridCell* cell : tutorial->CurrentPlacement()) cells.push_back(cell->cellNum);
    }
    j["cells"] = cells;
    return j;
}

// The cursor and the controller the player is using: the pointer unless the cursor is in use.
void TakeController(platform::World& world, RoundSnapshot& s) {
    const auto* control = TheOne<CursorCellControl>(world);
    const CursorCell* view = control != nullptr ? control->_CursorCell : nullptr;
    // Leaving early keeps the defaults: controller "pointer" and no cursor.
    if (view == nullptr || !view->HasGamePad()) return;
    s.controller = ControllerIcons::IsGamePad() ? "gamepad" : "keyboard";
    // A cursor that is hidden or on no cell is left out, although the controller is still
    // reported.
    if (view->Visible() && control->CurrentCell() != nullptr) s.cursor = control->CurrentCell()->cellNum;
}

}  // namespace

RoundSnapshot TakeRoundSnapshot(platform::World& world) {
    RoundSnapshot s;
    s.time = world.clock().time;
    auto* rm = RoundManagerOf(world);
    auto* xm = TheOne<XManager>(world);
    auto* shapes = TheOne<ShapeManager>(world);
    if (rm != nullptr && rm->chosenLevel != nullptr) {
        // World 2, level 5 becomes "2_5". Without a chosen level the string stays empty.
        s.level = std::to_string(rm->chosenLevel->worldID) + "_" + std::to_string(rm->chosenLevel->levelID);
    }
    if (xm != nullptr) {
        s.rows = xm->numberOfRows;
        s.cols = xm->numberOfColums;
        for (const GridCell* cell : xm->gridCell) {
            // Null slots are skipped, here and in the two lists below. A cell without a seed is
            // kept, with -1 as its colour, so that -1 always means an empty cell.
            if (cell == nullptr) continue;
            s.cells.emplace_back(cell->gridState, cell->_X_ != nullptr ? cell->_X_->colourX : -1);
        }
        for (const GridCell* cell : xm->FirstCells) {
            if (cell != nullptr) s.nextDrop.push_back(cell->cellNum);
        }
        for (const X* seed : xm->showingXs) {
            if (seed != nullptr) s.hand.push_back(seed->colourX);
        }
        s.captures = xm->numberOfSwipes;
        if (xm->_ShuffleMan != nullptr) s.shuffles = xm->_ShuffleMan->numberOfShuffles;
    }
    if (shapes != nullptr) s.targets = shapes->nextShape;
    if (rm != nullptr) {
        if (RoundManagerChecks* checks = rm->_RMC) {
            s.movesLeft = checks->swipeCount();
            // Breaking more glass than required must not give a negative count: 5 needed and 6
            // broken gives 0. The goals below are clamped in the same way.
            s.glassLeft = std::max(0, checks->NumberOfGlassToBreak() - checks->NumberOfGlassBrocken);
            s.bubblesPopped = checks->NumberOfBubblesPopped;
        }
        if (rm->_Goal != nullptr) {
            for (int g = 0; g < 4; ++g) {
                // A statue out of play keeps an empty optional, which differs from 0, a goal
                // already met.
                if (rm->_Goal->IsActive(g))
                    s.goals[static_cast<std::size_t>(g)] = std::max(0, rm->_Goal->GetRemainingGoals(g));
            }
        }
        s.stars = rm->collectedStars;
        s.result = ResultOf(*rm);
        // The level is tested first, so other levels never pay for finding the highlight.
        if (IsTutorialLevel(*rm)) s.tutorial = TutorialOf(TheOne<TutorialHighlight>(world));
    }
    TakeController(world, s);
    s.menu = OpenMenuName(world);
    s.settings = MenuSettingsJson(world);
    // Without a localisation manager the snapshot keeps its default "en".
    if (const auto* words = world.Find<LocalisationManager>()) s.language = words->code();
    return s;
}

nlohmann::ordered_json ToJson(const RoundSnapshot& s) {
    // An ordered_json keeps the order in which keys are added, so the order of these assignments
    // is the order in the output.
    nlohmann::ordered_json j;
    j["level"] = s.level;
    j["rows"] = s.rows;
    j["cols"] = s.cols;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    // Two numbers in braces become an array, so a cell prints as [state, seed], for example [1,
    // -1].
    for (const auto& [state, seed] : s.cells) cells.push_back({state, seed});
    j["cells"] = cells;
    j["nextDrop"] = s.nextDrop;
    j["hand"] = s.hand;
    j["targets"] = s.targets;
    j["movesLeft"] = s.movesLeft;
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    // The list keeps its four places, with null for a statue not in play, so a position still
    // tells which goal it is.
    for (const auto& g : s.goals) goals.push_back(g ? nlohmann::ordered_json(*g) : nlohmann::ordered_json(nullptr));
    j["goals"] = goals;
    j["glassLeft"] = s.glassLeft;
    j["bubblesPopped"] = s.bubblesPopped;
    j["captures"] = s.captures;
    j["shuffles"] = s.shuffles;
    j["stars"] = s.stars;
    j["result"] = s.result;
    j["cursor"] = s.cursor ? nlohmann::ordered_json(*s.cursor) : nlohmann::ordered_json(nullptr);
    j["controller"] = s.controller;
    j["time"] = s.time;
    // Outside a lesson this is null, which is also what a default-constructed JSON value holds.
    j["tutorial"] = s.tutorial;
    j["menu"] = s.menu ? nlohmann::ordered_json(*s.menu) : nlohmann::ordered_json(nullptr);
    j["settings"] = s.settings ? *s.settings : nlohmann::ordered_json(nullptr);
    j["language"] = s.language;
    return j;
}

bool IsRoundSettled(platform::World& world) {
    const RoundManager* rm = RoundManagerOf(world);
    // The null test comes first, so a world without a round manager answers false.
    return rm != nullptr && rm->IsSettled();
}

std::string RoundResult(platform::World& world) {
    const RoundManager* rm = RoundManagerOf(world);
    // ResultOf also fills the snapshot's result, so the two agree for the same round. "playing"
    // without a manager matches the snapshot's default.
    return rm == nullptr ? "playing" : ResultOf(*rm);
}
