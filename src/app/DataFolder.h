#pragma once
// Where the game's data is: the folder given on the command line, else the first of a few
// places that holds it, so a build tree, an installed game and a moved install all find theirs.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tamo {

// The places looked at, in order: the TAMO_DATA_DIR environment value (when set), data/ beside
// the program, share/tamo under the folder above the program's (an install, wherever it was
// moved), and the source tree's data folder when the program still sits in its build folder.
std::vector<std::filesystem::path> DataFolderPlaces(const char* environmentValue, const std::filesystem::path& program,
                                                    const std::optional<std::filesystem::path>& sourceData);
// Why `dataDir` does not hold the game's data (it is missing, or has no levels.json or no anim
// folder); none when it does.
std::optional<std::string> DataFolderFault(const std::string& dataDir);
// The first place that holds the game's data, or none.
std::optional<std::filesystem::path> FirstDataFolder(const std::vector<std::filesystem::path>& places);
// What to tell the player when no place holds the data.
std::string NoDataFolderMessage(const std::vector<std::filesystem::path>& places);

// --data-dir when given, else the first place that holds the data for this program; when none
// does, it says where it looked and exits with status 1.
std::string FindDataFolder(const std::optional<std::string>& option);

}  // namespace tamo
