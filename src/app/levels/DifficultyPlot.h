#pragma once
// "tamo levels plot": the difficulty curve of the levels as a picture, the bot's win rate level by
// level with each world's median, drawn from the table that "levels bot --csv" writes.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace tamo {

struct PlotLevel {
    std::string level;  // "W_L"
    int world = 0;
    double winRate = 0;  // in %
};

// The rows of the CSV; none, with `fault` set, when a row cannot be read.
std::optional<std::vector<PlotLevel>> ReadPlotCsv(const std::string& text, std::string& fault);

// The curve: one point per level, a band and a median bar per world, lines at 25 % and 95 %.
platform::Image DrawDifficultyCurve(const std::vector<PlotLevel>& levels);

// Reads `csvPath`, writes the picture to `pngPath`; 0 when written, 1 when not.
int RunLevelsPlot(const std::string& csvPath, const std::string& pngPath, std::ostream& err);

}  // namespace tamo
