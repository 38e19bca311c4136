#pragma once
// The automatic player. It decides what a person would do next on a settled board — tap a cell
// to throw, or trace a path — and the runner performs it through the pointer, like a finger.
//
// It traces a placement of the current target when the board's own move search finds one worth
// tracing (seeds a statue still needs, glass to break, bubbles to pop), and otherwise throws where
// the target becomes likely: where the seed in hand completes a placement, or else beside seeds of
// its colour. In the tutorial it follows the step the tutorial asks for. Ties are drawn through
// the game's random numbers, so a run under --seed repeats exactly.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Script.h"

namespace platform { class World; }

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

private:
    std::string lastBoard_;                // the board the last action was chosen on
    std::set<std::string> refused_;        // actions that changed nothing on that board
    std::optional<BotAction> lastAction_;
};

// Plays the started round with the bot until it is won or lost or the driver's time runs out.
void PlayWithBot(RoundDriver& driver, Bot& bot);

}  // namespace tamo
