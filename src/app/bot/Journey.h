#pragma once
// The bot's whole game: from the first scene it plays the story as a player may (choosing the
// language on a first run, then tapping the story away), chooses on the map the next level not
// yet won, plays it with the bot, goes on through the map's sequences, and so on until the
// ending has played and the map is back. It plays only through what a player touches: taps,
// the map's buttons, the menu.
#include <optional>
#include <ostream>
#include <string>

namespace tamo {

class RoundDriver;

// Game seconds the whole game may take unless --max-seconds says otherwise.
constexpr double kWholeGameSeconds = 64 * 1800.0;
// A level lost this many times in a row is one the bot cannot get past.
constexpr int kJourneyTriesPerLevel = 12;

// Plays on from where the driver stands; a line per level decided goes to `progress`. None once
// the ending has played and the map is back; else where and why the bot is stuck.
std::optional<std::string> PlayJourney(RoundDriver& driver, std::ostream& progress);

}  // namespace tamo
