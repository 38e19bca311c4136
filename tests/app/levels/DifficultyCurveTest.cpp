/*
 * Follows bot results on their way to a difficulty plot: they are summed up per world, written as
 * CSV, read back as plot levels and drawn as a picture. The summary and CSV tests share one set of
 * made-up results, so changing a number there changes the medians and lines they expect. The
 * refusal and drawing tests bring their own small tables. The last test runs the whole way through
 * files on disk, where the bot has to write its CSV before the plot can read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/levels/DifficultyPlot.h"
#include "app/levels/LevelsBot.h"
#include "app/levels/WorldSummary.h"

namespace fs = std::filesystem;
using tamo::LevelBotResult;

namespace {

// Losses are the rest of the runs, so no game is left unfinished. Shuffles and time are fixed,
// which is why each CSV line below has 1 and 42.5 in those columns.
LevelBotResult Result(const std::string& level, int wins, int runs, double movesLeft) {
    LevelBotResult r;
    r.level = level;
    r.runs = runs;
    r.wins = wins;
    r.losses = runs - wins;
    r.medianMovesLeft = movesLeft;
    r.medianShuffles = 1;
    r.medianTime = 42.5;
    return r;
}

// The win rates come to 100, 50 and 0 in world 0 and to 75 and 25 in world 1. Level 1_2 carries a
// failure instead of games and must appear in neither the summary nor the CSV.
const std::vector<LevelBotResult> kResults = [] {
    std::vector<LevelBotResult> results{Result("0_0", 20, 20, 4), Result("0_1", 10, 20, 2), Result("0_2", 0, 20, 0),
                                        Result("1_0", 15, 20, 1), Result("1_1", 5, 20, 3)};
    LevelBotResult broken;
    broken.level = "1_2";
    broken.failure = "missing key";
    results.push_back(broken);
    return results;
}();

// The mean height of the pixels of exactly this colour in the left or right half of the picture.
double MeanHeight(const platform::Image& image, const std::array<int, 3>& colour, bool left) {
    // The mean is a row number counted from the top of the picture, so a point drawn higher gives
    // a smaller value.
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = left ? 0 : image.width / 2; x < (left ? image.width / 2 : image.width); ++x) {
            const std::uint8_t* p = image.At(x, y);
            if (p[0] == colour[0] && p[1] == colour[1] && p[2] == colour[2]) {
                sum += y;
                ++count;
            }
        }
    }
    EXPECT_GT(count, 0) << "no pixel of the colour in that half";
    // Without a matching pixel the expectation above has already failed; 0 is returned to avoid
    // dividing by zero.
    return count ? sum / count : 0;
}

}  // namespace

TEST(DifficultyCurve, SumsUpEachWorldOverTheLevelsThatCouldBePlayed) {
    const auto worlds = tamo::SummariseWorlds(kResults);
    ASSERT_EQ(worlds.size(), 2u);
    EXPECT_EQ(worlds[0].world, 0);
    EXPECT_EQ(worlds[0].levels, 3);
    // The middle one of 100, 50 and 0.
    EXPECT_EQ(worlds[0].medianWinRate, 50);
    // 4 and 2 give 3. Counting level 0_2, which was never won, would add a 0 and bring the median
    // down to 2.
    EXPECT_EQ(worlds[0].medianMovesLeft, 3) << "over the two levels won at least once";
    EXPECT_EQ(worlds[1].levels, 2) << "the level that could not be played is left out";
    // With two levels the median lies halfway: 75 and 25 give 50, and 1 and 3 give 2 moves left.
    EXPECT_EQ(worlds[1].medianWinRate, 50);
    EXPECT_EQ(worlds[1].medianMovesLeft, 2);

    std::ostringstream table;
    tamo::PrintWorldSummaries(worlds, table);
    EXPECT_NE(table.str().find("world  levels  median win rate  median moves left\n"), std::string::npos);
    // The spaces are part of the test, as they keep the numbers under their headings.
    EXPECT_NE(table.str().find("\n0           3             50 %                  3\n"), std::string::npos)
        << table.str();
}

TEST(DifficultyCurve, TheCsvHoldsEveryPlayedLevelAndReadsBackForThePlot) {
    const std::string csv = tamo::LevelsCsv(kResults);
    // Level 0_2 was never won, so its moves_left is empty and not 0, which would read as a win on
    // the last move.
    EXPECT_EQ(csv,
              "level,world,win_rate,moves_left,shuffles,game_time,unfinished\n"
              "0_0,0,100,4,1,42.5,0\n"
              "0_1,0,50,2,1,42.5,0\n"
              "0_2,0,0,,1,42.5,0\n"
              "1_0,1,75,1,1,42.5,0\n"
              "1_1,1,25,3,1,42.5,0\n");
    std::string fault;
    const auto levels = tamo::ReadPlotCsv(csv, fault);
    ASSERT_TRUE(levels) << fault;
    ASSERT_EQ(levels->size(), 5u);
    EXPECT_EQ((*levels)[3].level, "1_0");
    EXPECT_EQ((*levels)[3].world, 1);
    EXPECT_EQ((*levels)[3].winRate, 75);
}

TEST(DifficultyCurve, RefusesATableItCannotPlot) {
    const std::string header = "level,world,win_rate,moves_left,shuffles,game_time,unfinished\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"level,rate\n0_0,50\n", "not the header"},
        {header, "no level in it"},
        {header + "0_0,0,fifty,,0,1,0\n", "line 2 has no world and win rate"},
        {header + "0_0,0,120,,0,1,0\n", "line 2"},
        {header + "0_0,,50,,0,1,0\n", "line 2"},
    };
    for (const auto& [text, said] : cases) {
        std::string fault;
        EXPECT_FALSE(tamo::ReadPlotCsv(text, fault)) << text;
        EXPECT_NE(fault.find(said), std::string::npos) << text << ": " << fault;
    }
}

TEST(DifficultyCurve, DrawsEachWorldAtItsHeight) {
    // An easy world then a hard one: its points and its median lie high on the left, low on the right.
    const std::vector<tamo::PlotLevel> levels{{"0_0", 0, 100}, {"0_1", 0, 90}, {"1_0", 1, 10}, {"1_1", 1, 0}};
    const platform::Image picture = tamo::DrawDifficultyCurve(levels);
    // Pixels are matched exactly, so these must be the very colours the plot draws with.
    const std::array<int, 3> curve{196, 84, 52}, median{70, 110, 190};
    // The hard world must lie more than 150 rows lower, so a small shift in the drawing cannot
    // pass for a difference. The medians compared next are 95 and 5.
    EXPECT_LT(MeanHeight(picture, curve, true) + 150, MeanHeight(picture, curve, false));
    EXPECT_LT(MeanHeight(picture, median, true) + 150, MeanHeight(picture, median, false));
}

TEST(DifficultyCurve, LevelsBotWritesItsTableAsCsvAndPlotDrawsIt) {
    const fs::path dir = fs::path(testing::TempDir()) / "difficulty_curve";
    // The temporary folder can outlast a run, and an old levels.csv or none.png would blur what
    // this run wrote.
    fs::remove_all(dir);
    fs::create_directories(dir);
    tamo::LevelsBotOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.level = "0_2";
    options.runs = 2;
    options.csv = (dir / "levels.csv").string();
    std::ostringstream table, progress;
    ASSERT_EQ(tamo::RunLevelsBot(options, table, progress), 0) << progress.str();
    EXPECT_NE(table.str().find("median win rate"), std::string::npos) << table.str();
    std::ifstream csv(*options.csv);
    std::string header, row;
    std::getline(csv, header);
    std::getline(csv, row);
    EXPECT_EQ(header, "level,world,win_rate,moves_left,shuffles,game_time,unfinished");
    // Only the level and its world are fixed here; the rest of the line depends on how the two
    // games went.
    EXPECT_EQ(row.rfind("0_2,0,", 0), 0u) << row;

    std::ostringstream err;
    ASSERT_EQ(tamo::RunLevelsPlot(*options.csv, (dir / "curve.png").string(), err), 0) << err.str();
    std::ifstream png(dir / "curve.png", std::ios::binary);
    std::string signature(8, '\0');
    png.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

    // A table that cannot be read gives exit code 1, and no picture may be left behind.
    EXPECT_EQ(tamo::RunLevelsPlot((dir / "none.csv").string(), (dir / "none.png").string(), err), 1);
    EXPECT_NE(err.str().find("cannot read"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(dir / "none.png"));
}
