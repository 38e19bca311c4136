#pragma once
// Replays of real games. A replay is a script: its first comment lines say where the game
// started (the level, the seed, the window's size in pixels), and its lines play every pointer
// sample, key, pad button and stick motion the game heard on the frame it came in ("at F",
// then "input ..."), and the kind of pad that came ("input connect pad ps").
// The recorder listens to one window game and writes that file; --replay plays it back,
// headless or in a window, to the same end.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Event.h"

union SDL_Event;
namespace platform {
class World;
}

namespace tamo {

// The "level" of a replay that starts from the game's first scene, as a player's game does.
inline constexpr const char* kWholeGameReplay = "game";

struct ReplayStart {
    std::string level;  // "W_L", or kWholeGameReplay
    std::uint64_t seed = 0;
    int width = 0, height = 0;  // the screen in pixels
};

// The start named by a replay's first comment lines; the reason when one is missing or wrong.
std::variant<ReplayStart, std::string> ReadReplayStart(std::string_view text);

class ReplayRecorder {
public:
    ReplayRecorder(platform::World& world, ReplayStart start);
    // An event of the window: keys, the pad's coming and going, its buttons and sticks are kept,
    // with the frame they came in. One pad is followed, the first to come, until it goes.
    void Heard(const SDL_Event& event);
    // The level the game plays, once it has started.
    void SetLevel(std::string level) { start_.level = std::move(level); }
    // The whole replay, ending at `endFrame` (the frame its game was decided or closed on).
    std::string Text(long endFrame) const;

private:
    void Add(const std::string& line);

    platform::World& world_;
    ReplayStart start_;
    std::string lines_;
    long lastFrame_ = -1;
    int pad_ = -1;  // SDL's instance of the pad followed; -1 when none is
    platform::Connection pointer_;
};

// Writes `text` as the newest of the last `keep` recorded games in `folder` (game-1.txt newest),
// moving the older ones along; false when it cannot be written.
bool KeepRecentReplay(const std::filesystem::path& folder, const std::string& text, int keep);

}  // namespace tamo
