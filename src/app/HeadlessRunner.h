#pragma once
// The headless runner: plays a level without window or audio device, as fast as the processor
// allows, driven by a script or the bot, and prints the board as JSON.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/DataFolder.h"
#include "app/Script.h"

namespace tamo {

struct RunOptions {
    std::optional<std::string> level;      // "W_L", both counted from 0
    std::optional<std::string> levelFile;  // a level that is not in data/
    std::optional<std::string> segmentFile;
    std::optional<std::string> levelRecord;
    std::optional<std::string> script;  // a file, or "-" for standard input
    bool bot = false;
    std::optional<std::uint64_t> seed;
    double maxSeconds = 1800;
    long frames = -1;  // a cap on frames; -1: none
    bool dump = false;
    bool report = false;
    std::optional<std::string> saveDir;
    std::optional<std::string> dataDir;
    std::optional<std::string> audioOut;    // a WAV file of everything the mixer plays
    std::optional<std::string> language;    // a language code, kept as the player's choice
    std::optional<std::string> replay;      // a recorded game to play back (it names the script)
    int screenWidth = 0, screenHeight = 0;  // the screen in pixels a replay was recorded on; 0: the default
};

class RoundDriver;
}  // namespace tamo
namespace platform {
class World;
}
namespace tamo {

// Why a run stops early, with its exit status.
struct RunFailure {
    int status;
    std::string message;
};

// The script of --script (a file, or standard input for "-"); an empty one without the option.
std::variant<Script, RunFailure> LoadScript(const RunOptions& options);
// Starts the chosen level: a record file (--level-record), or a level of the map (--level W_L).
std::optional<RunFailure> StartLevel(RoundDriver& driver, const RunOptions& options);

// Plays the script's lines, then lets the bot play (--bot) until the round ends or time runs
// out; the same in the window as headless, so one seed gives the same game. A script line that
// cannot be done stops it.
std::optional<RunFailure> PlayScriptAndBot(RoundDriver& driver, const RunOptions& options, const Script& script);
// The same for a game started from its first scene: the script's lines, then the bot plays the
// whole game (--bot); the failure says where the bot got stuck.
std::optional<RunFailure> PlayScriptAndJourney(RoundDriver& driver, const RunOptions& options, const Script& script);

// The game's sound in `world`: the device when `device` is set (the window), else the null sink,
// and the WAV file of --audio-out; the failure when the file cannot be written.
std::optional<RunFailure> StartSound(platform::World& world, const RunOptions& options, bool device);

// Fills in the level, seed, script and screen of --replay from its file; the failure when it
// cannot be read or other options already say what the replay says.
std::optional<RunFailure> ApplyReplay(RunOptions& options);
// The language --language chose, for the game to put in use and keep.
void ChooseLanguage(platform::World& world, const RunOptions& options);

// The save folder --save-dir names, or the player's own.
std::filesystem::path SaveDirectoryOf(const RunOptions& options);

// Exit status: 0 done, 1 the level could not be set up, 2 bad options or a bad script line.
int RunHeadless(const RunOptions& options);

// The data folder: the option, else the first place that holds the data (app/DataFolder.h).
std::string DataDirectory(const std::optional<std::string>& option);

}  // namespace tamo
