#pragma once
// "tamo levels generate": the new level's files and record, or a shipped board's record tuned again.
#include <ostream>

#include "app/levels/LevelGenerator.h"

namespace tamo {

// Writes the best level's files under options.outDir as the data folder lays them out and prints
// its record; with `retune`, tunes the shipped board's record and prints it. 0 when done, 1 when
// the files could not be read or written, 2 for bad options.
int RunLevelsGenerate(GenerateOptions options, std::ostream& out, std::ostream& progress);

}  // namespace tamo
