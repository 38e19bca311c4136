/*
 * Plays the round greedily, one move at a time. Each turn NextAction snapshots the round, gathers
 * possible traces and throws, scores them with the BotBoard helpers and picks the best one not yet
 * refused on this board. An action counts as refused when the next snapshot reads the same as the
 * one before it, so each action returned has to be performed, and the game settled, before
 * NextAction is called again; PlayWithBot keeps that order. A running tutorial narrows the choice
 * to what its current step accepts.
 */
#include "app/bot/Bot.h"

#include "app/RoundDriver.h"
#include "app/bot/BotBoard.h"
#include "board/GridCell.h"
#include "board/XManager.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "round/Game.h"
#include "round/RoundManager.h"
#include "round/ShapeManager.h"
#include "round/TutorialHighlight.h"
#include "scenes/GameScene.h"
#include "scenes/RoundSnapshot.h"

namespace tamo {
namespace {

// A higher value is better. Values are ranked only among candidates of one kind; between the
// kinds, only whether the trace's value is above zero counts.
struct Candidate {
    BotAction action;
    int value = 0;
};

// Cells are numbered row by row: with 7 columns, cell 16 is row 2, column 2.
CellRef CellOf(const bot::BoardView& board, int cell) { return {cell / board.cols, cell % board.cols}; }

// Appends "<tag><number>" (the tag may be empty).
void Put(std::string& key, char tag, int number) {
    if (tag != 0) key += tag;
    key += std::to_string(number);
}

// A tap at row 3, column 4 gives "tap 3,4". Cell order is part of the key, so the same cells
// traced in another order count as another action.
std::string ActionKey(const BotAction& action) {
    std::string key = action.kind == BotAction::Kind::Tap ? "tap" : "trace";
    for (const CellRef& c : action.cells) {
        Put(key, ' ', c.row);
        Put(key, ',', c.column);
    }
    return key;
}

// Everything a move can change: an action after which this reads the same did nothing.
std::string BoardKey(const RoundSnapshot& s) {
    std::string key;
    for (const auto& [state, seed] : s.cells) {
        // The tags keep neighbouring numbers apart: without them 1 then 12 would read the same as
        // 11 then 2.
        Put(key, ' ', state);
        Put(key, ':', seed);
    }
    for (int v : s.hand) Put(key, 'h', v);
    for (int v : s.targets) Put(key, 't', v);
    Put(key, 'm', s.movesLeft);
    Put(key, 'c', s.captures);
    Put(key, 's', s.shuffles);
    return key;
}

// The placements of the current target that the board's own search finds, one per start cell.
std::vector<Candidate> Traces(XManager& board, ShapeManager& shapes, const bot::BoardView& view) {
    std::vector<Candidate> found;
    if (shapes.nextShape.empty()) return found;
    std::vector<std::vector<GridCell*>> placements;
    board.FindAvailableShapes(placements, false, board.gridCell, shapes.CurrentShape());
    for (const auto& placement : placements) {
        Candidate candidate{{BotAction::Kind::Trace, {}}, 0};
        std::vector<int> cells;
        for (const GridCell* cell : placement) {
            // The search's cell order is kept, because the driver traces the cells in this order.
            candidate.action.cells.push_back({cell->row, cell->column});
            cells.push_back(cell->cellNum);
        }
        candidate.value = bot::PlacementValue(view, cells);
        found.push_back(std::move(candidate));
    }
    return found;
}

std::vector<Candidate> Throws(ShapeManager& shapes, const bot::BoardView& view) {
    std::vector<Candidate> found;
    for (int cell : view.nextDrop) {
        // With no shape queued every throw is worth 1, so Best draws evenly among them.
        const int value = shapes.nextShape.empty() ? 1 : bot::ThrowValue(view, cell, shapes.CurrentShape());
        found.push_back({{BotAction::Kind::Tap, {CellOf(view, cell)}}, value});
    }
    return found;
}

// True only when a TutorialHighlight exists; the callers dereference it on the strength of this
// without a null check of their own.
bool InTutorial(const SceneRefs& refs) {
    const Game* game = refs.Get<Game>();
    return game != nullptr && game->PlayTutorialMode && refs.Get<TutorialHighlight>() != nullptr;
}

// The tutorial lets through only the press its guided step asks for: the highlighted placement
// to trace, or a throw into the highlighted column.
std::vector<Candidate> TutorialStep(const SceneRefs& refs, const bot::BoardView& view) {
    std::vector<Candidate> found;
    if (!InTutorial(refs)) return found;
    const TutorialHighlight* tutorial = refs.Get<TutorialHighlight>();
    const auto input = tutorial->GetCurrentTutInput();
    const std::vector<GridCell*> placement = tutorial->CurrentPlacement();
    // A swipe step with no placement yields no candidate, so the bot waits and looks again.
    if (input == TutorialHighlight::Swipe && !placement.empty()) {
        BotAction trace{BotAction::Kind::Trace, {}};
        for (const GridCell* cell : placement) trace.cells.push_back({cell->row, cell->column});
        found.push_back({trace, 1});
    } else if (input == TutorialHighlight::Tap) {
        for (int cell : view.nextDrop) {
            if (cell % view.cols == tutorial->currentTapColumn()) {
                found.push_back({{BotAction::Kind::Tap, {CellOf(view, cell)}}, 1});
            }
        }
    }
    return found;
}

// Once the first lesson has completed a statue only a shape of another colour ends it: those
// traces come first.
void PreferTheLessonsEnd(const SceneRefs& refs, const bot::BoardView& view, std::vector<Candidate>& traces) {
    if (!InTutorial(refs)) return;
    const TutorialHighlight* tutorial = refs.Get<TutorialHighlight>();
    if (!tutorial->readyToComplete) return;
    for (Candidate& trace : traces) {
        const CellRef& first = trace.action.cells.front();
        const int colour = view.seeds[static_cast<std::size_t>(first.row * view.cols + first.column)];
        // A bonus, not a filter: traces of the previous colour stay in the list as a fallback. The
        // first cell's colour stands for the whole trace, so each trace needs at least one cell.
        if (colour != tutorial->previousColour) trace.value += 1000;
    }
}

// The best candidate not refused on this board; ties drawn evenly.
std::optional<Candidate> Best(const std::vector<Candidate>& candidates, const std::set<std::string>& refused) {
    // Holds the candidates tied for the highest value so far. For values 3, 5, 5, 2 the first 5
    // clears the 3, the second joins it, the 2 is skipped, and one of the two 5s is drawn.
    std::vector<const Candidate*> best;
    for (const Candidate& c : candidates) {
        if (refused.contains(ActionKey(c.action))) continue;
        if (!best.empty() && c.value < best.front()->value) continue;
        if (!best.empty() && c.value > best.front()->value) best.clear();
        best.push_back(&c);
    }
    if (best.empty()) return std::nullopt;
    return *best[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(best.size())))];
}

}  // namespace

std::optional<BotAction> Bot::NextAction(platform::World& world) {
    const SceneRefs& refs = FindGameScene(world);
    XManager* board = refs.Get<XManager>();
    ShapeManager* shapes = refs.Get<ShapeManager>();
    if (board == nullptr || shapes == nullptr) return std::nullopt;
    const RoundSnapshot snapshot = TakeRoundSnapshot(world);
    if (snapshot.result != "playing" || snapshot.rows <= 0 || snapshot.cols <= 0) return std::nullopt;
    const std::string boardKey = BoardKey(snapshot);
    // A changed board makes every refused action worth trying again and restarts the clock that
    // SecondsUnchanged reads.
    if (boardKey != lastBoard_) {
        refused_.clear();
        boardSince_ = world.clock().time;
    } else if (lastAction_) {
        // The board reads as it did before the last action, so that action did nothing. Refusals
        // add up until the board changes, which stops the bot from repeating a useless move.
        refused_.insert(ActionKey(*lastAction_));
    }
    lastBoard_ = boardKey;
    const bot::BoardView view = bot::BoardView::From(snapshot);

    std::optional<Candidate> choice;
    // Outside a tutorial this takes the value User, which leads to the free choice below.
    const auto input = InTutorial(refs) ? refs.Get<TutorialHighlight>()->GetCurrentTutInput() : TutorialHighlight::User;
    if (input == TutorialHighlight::Swipe || input == TutorialHighlight::Tap) {
        choice = Best(TutorialStep(refs, view), refused_);
    } else {
        // A free tutorial step takes traces only.
        std::vector<Candidate> traces = Traces(*board, *shapes, view);
        PreferTheLessonsEnd(refs, view, traces);
        const auto trace = Best(traces, refused_);
        // Trace and throw values are not weighed against each other: a trace worth 1 beats a throw
        // worth 9, while a trace worth 0 gives way to any throw. In a tutorial there is no throw
        // to give way to, so even a worthless trace is played.
        const auto tap = InTutorial(refs) ? std::nullopt : Best(Throws(*shapes, view), refused_);
        // A trace that brings nothing still costs a move: throw instead while there is room.
        if (trace && (trace->value > 0 || !tap)) {
            choice = trace;
        } else {
            choice = tap;
        }
    }
    // Kept for the next call to judge. When nothing was chosen it is emptied, so a wait refuses
    // nothing.
    lastAction_ = choice ? std::optional<BotAction>(choice->action) : std::nullopt;
    return lastAction_;
}

// BoardKey never gives an empty text, so an empty lastBoard_ means that no board has been read
// yet.
double Bot::SecondsUnchanged(const platform::World& world) const {
    return lastBoard_.empty() ? 0 : world.clock().time - boardSince_;
}

void PlayWithBot(RoundDriver& driver, Bot& bot) {
    // When the bot has nothing to do (the board is about to shuffle) it looks again a little later.
    ScriptCommand wait;
    wait.kind = ScriptCommand::Kind::Frames;
    wait.frames = 30;
    while (true) {
        // Settling first lets the last move finish; a snapshot taken too early could still show
        // the old board and get a good move refused.
        driver.Settle();
        // The unchanged-board limit ends a game in which every action is refused: the waits move
        // the clock on while the board stays the same.
        if (driver.Ended() || driver.OutOfTime() || bot.SecondsUnchanged(driver.world()) > kBotGivesUpAfterSeconds) {
            return;
        }
        const std::optional<BotAction> action = bot.NextAction(driver.world());
        if (!action) {
            driver.Perform(wait);
        } else if (action->kind == BotAction::Kind::Tap) {
            driver.Tap(action->cells.front());
        } else {
            driver.Trace(action->cells);
        }
    }
}

}  // namespace tamo
