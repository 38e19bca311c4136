#pragma once
// The automatic player. It decides what a person would do next on a settled board — tap a cell
// to throw, or trace a path — and the runner performs it through the pointer, like a finger.
//
// It traces a placement of the current target when the board's own move search finds one worth
// tracing (seeds a statue still needs, glass to break, bubbles to pop), and otherwise throws where
// the target becomes likely: where the seed in hand completes a placement, or else beside seeds of
// its colour. In the tutorial it offers only what the step lets through: the highlighted path, a
// throw into the highlighted column, or (on a free step) any trace. Ties are drawn through the
// game's random numbers, so a run under --seed repeats exactly.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Script.h"
#include "scenes/GameScene.h"

namespace platform {
class World;
}

namespace tamo {

class RoundDriver;

struct BotAction {
    enum class Kind { Tap, Trace };
    Kind kind = Kind::Tap;
    std::vector<CellRef> cells;  // Tap: the cell pressed; Trace: the path, first cell first

    bool operator==(const BotAction&) const = default;
};

class Bot {
public:
    // What to do on the board of `world` now; none when the round is over or has nothing to offer
    // (the board is about to shuffle, say): step some frames and ask again. Ask only when the round
    // is settled. An action that left the board unchanged is not offered again on that board.
    std::optional<BotAction> NextAction(platform::World& world);
    // Game seconds since the board last changed under the bot's eyes; a board that stays the same
    // for long (nothing the bot may do changes it, and the game does not change it either) is one
    // the round cannot get out of.
    double SecondsUnchanged(const platform::World& world) const;

private:
    double boardSince_ = 0;          // game time at which lastBoard_ was first seen
    std::string lastBoard_;          // the board the last action was chosen on
    std::set<std::string> refused_;  // actions that changed nothing on that board
    std::optional<BotAction> lastAction_;
};

// A board the bot has watched unchanged this long is given up on.
constexpr double kBotGivesUpAfterSeconds = 30;

// Plays the started round with the bot until it is won or lost, the driver's time runs out, or
// the board has stayed the same for kBotGivesUpAfterSeconds (the round is then left "playing").
void PlayWithBot(RoundDriver& driver, Bot& bot);

}  // namespace tamo
