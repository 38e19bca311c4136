#pragma once
// "tamo levels check": every level file, segment file and level record of a data folder, checked
// against the game's file formats, the rules a level must keep, and each other (a record for
// each pair of files and files for each record).
#include <ostream>
#include <string>
#include <vector>

namespace tamo {

struct LevelProblem {
    std::string file;  // relative to the data folder: "GridLevels/World0/Level_0_3.json", "levels.json"
    std::string fault;
};

// Every problem found, files in name order; empty when the data is sound.
std::vector<LevelProblem> CheckLevelData(const std::string& dataDir);

// Prints one line "<file>: <fault>" per problem, then a one-line summary; 1 when there is any
// problem, else 0.
int RunLevelsCheck(const std::string& dataDir, std::ostream& out);

}  // namespace tamo
