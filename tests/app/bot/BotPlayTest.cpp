/*
 * Lets the bot play rounds, or only choose an action, and checks that its play repeats under a
 * seed and that it stops when it should. Whole games go through PlayLevelWithBot, RunLevelsBot or
 * the tamo program itself, whose reports are compared between runs. Where the bot's choice has to
 * be seen from inside, StartedLevel sets up a round in its own engine, and the test changes the
 * round's state or clock before asking the bot for its next action.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/RoundDriver.h"
#include "app/bot/Bot.h"
#include "app/levels/LevelsBot.h"
#include "board/GridCell.h"
#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "round/Game.h"
#include "round/TutorialHighlight.h"
#include "round/tutorial/TutorialLines.h"
#include "scenes/GameScene.h"
#include "scenes/RoundSnapshot.h"
#include "support/RunProgram.h"
#include "support/ScratchSaves.h"

namespace {

const std::filesystem::path kBotFixtures = std::filesystem::path(TAMO_TEST_FIXTURES) / "levels" / "bot";

// A file that cannot be opened gives an empty string and no failure here; the fault shows only
// when the text is parsed.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

tamo::BotLevel EasyLevel() {
    // The values are matched by position, so the record has to come first, then the level, then
    // the segments.
    return {Read(kBotFixtures / "easy_record.json"), Read(kBotFixtures / "easy_level.json"),
            Read(kBotFixtures / "easy_segments.json")};
}

}  // namespace

TEST(BotPlay, WinsAnEasyLevelAndTheSameSeedPlaysTheSameGame) {
    const tamo::BotRun first = tamo::PlayLevelWithBot(TAMO_DATA_DIR, EasyLevel(), 7, 600);
    // The failure is looked at first, since result and movesLeft tell of a game only when one
    // could be set up.
    ASSERT_EQ(first.failure, "");
    EXPECT_EQ(first.result, "won") << first.report;
    EXPECT_GT(first.movesLeft, 0) << first.report;

    const tamo::BotRun again = tamo::PlayLevelWithBot(TAMO_DATA_DIR, EasyLevel(), 7, 600);
    EXPECT_EQ(again.report, first.report);
}

TEST(BotPlay, ALevelThatCannotBeSetUpIsReportedNotPlayed) {
    tamo::BotLevel broken = EasyLevel();
    // RowCount is given, so the message has to name ColCount, a key that is absent.
    broken.levelText = "{\"RowCount\": 5}";
    const tamo::BotRun run = tamo::PlayLevelWithBot(TAMO_DATA_DIR, broken, 7, 600);
    EXPECT_NE(run.failure.find("missing key \"ColCount\""), std::string::npos) << run.failure;
}

TEST(BotPlay, LevelsBotTableRepeatsUnderItsSeedAndSaysWhatItPlayed) {
    tamo::LevelsBotOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.level = "0_2";
    options.runs = 3;
    options.seed = 5;
    options.json = true;
    // The table or JSON goes to its own stream while progress collects the notes of each call, so
    // the outputs can be compared byte for byte.
    std::ostringstream first, second, progress;
    ASSERT_EQ(tamo::RunLevelsBot(options, first, progress), 0) << progress.str();
    ASSERT_EQ(tamo::RunLevelsBot(options, second, progress), 0);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_NE(progress.str().find("0_2 run 3/3"), std::string::npos) << progress.str();
    // Played one after another here, or side by side in workers: the same games.
    options.jobs = 1;
    std::ostringstream alone;
    ASSERT_EQ(tamo::RunLevelsBot(options, alone, progress), 0);
    EXPECT_EQ(alone.str(), first.str());
    options.jobs = 3;

    const auto doc = nlohmann::json::parse(first.str());
    ASSERT_EQ(doc["levels"].size(), 1u);
    const auto& level = doc["levels"][0];
    EXPECT_EQ(level["level"], "0_2");
    EXPECT_EQ(level["runs"], 3);
    EXPECT_EQ(level["wins"].get<int>() + level["losses"].get<int>() + level["unfinished"].get<int>(), 3);
    // The tolerance leaves room for a rounded rate: two wins in three written as 0.667 differs
    // from 2/3 by about 0.0003.
    EXPECT_NEAR(level["winRate"].get<double>(), level["wins"].get<int>() / 3.0, 0.001);

    options.json = false;
    std::ostringstream table;
    ASSERT_EQ(tamo::RunLevelsBot(options, table, progress), 0);
    EXPECT_NE(table.str().find("level  win rate  moves left  shuffles  game time  unfinished"), std::string::npos);
    EXPECT_NE(table.str().find("\n0_2 "), std::string::npos) << table.str();
}

TEST(BotPlay, LevelsBotRefusesALevelItCannotRead) {
    tamo::LevelsBotOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.level = "zero";
    std::ostringstream out, progress;
    // The refusal is status 2 with its message on the progress stream; the output stays empty, so
    // a reader of the table gets no half-made one.
    EXPECT_EQ(tamo::RunLevelsBot(options, out, progress), 2);
    EXPECT_NE(progress.str().find("--level takes W_L or W"), std::string::npos) << progress.str();
    EXPECT_EQ(out.str(), "");
}

// A level of the easy fixture started in a round of its own, for the bot to look at.
struct StartedLevel {
    test_support::ScratchSaves saves{"tamo-bot"};  // outlives the engine that saves there
    // The lambda is called on the spot, so the options are filled in before the engine is built
    // from them.
    platform::Engine engine{[] {
        platform::EngineOptions options;
        options.dataDir = TAMO_DATA_DIR;
        return options;
    }()};
    // Declared after the engine it refers to, so it is destroyed before it.
    tamo::RoundDriver driver{engine, 600, -1};

    // Only the record comes from the caller; the level and segment texts are the fixture's. That
    // lets a test change the level's IDs and keep the same board.
    explicit StartedLevel(const std::string& recordJson) {
        LevelStat record;
        std::string error;
        const tamo::BotLevel level = EasyLevel();
        // EXPECT is used because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(LevelStat::ReadRecord(recordJson, record, error)) << error;
        saves.Use();
        // Seeded before the round starts, so that what is drawn at random from here on is the same
        // in each run.
        platform::Random::Seed(7);
        HeadlessLevelOptions options;
        options.levelText = level.levelText;
        options.segmentText = level.segmentText;
        EXPECT_EQ(driver.Start(record, options), std::nullopt);
        driver.Settle();
    }
    platform::World& world() { return engine.world(); }
};

TEST(BotPlay, GivesUpOnABoardThatStaysTheSame) {
    StartedLevel level(EasyLevel().recordJson);
    tamo::Bot bot;
    // This first look gives the bot a board to compare with later ones; the action it offers is
    // not performed.
    ASSERT_TRUE(bot.NextAction(level.world()).has_value());
    const double seen = level.world().clock().time;
    // The bot looks on while nobody plays: the board stays as it was.
    tamo::ScriptCommand wait;
    wait.kind = tamo::ScriptCommand::Kind::Wait;
    wait.seconds = tamo::kBotGivesUpAfterSeconds + 1;
    ASSERT_EQ(level.driver.Perform(wait), std::nullopt);
    EXPECT_GT(bot.SecondsUnchanged(level.world()), tamo::kBotGivesUpAfterSeconds);

    tamo::PlayWithBot(level.driver, bot);
    const RoundSnapshot after = TakeRoundSnapshot(level.world());
    EXPECT_EQ(after.result, "playing");
    EXPECT_EQ(after.captures, 0);
    // The wait alone took the limit plus one second, so PlayWithBot has less than four seconds of
    // game time left in which to stop.
    EXPECT_LT(level.world().clock().time, seen + tamo::kBotGivesUpAfterSeconds + 5);
}

TEST(BotPlay, InTheTutorialOffersOnlyWhatTheStepLetsThrough) {
    // The easy board as world 0's level 1, the throw tutorial:
    //  row 1:  B . R R .
    //  row 0:  R R B B R      first target Dash
    auto record = nlohmann::json::parse(EasyLevel().recordJson);
    record["levelID"] = 1;
    record["actualLvlID"] = 2;
    StartedLevel level(record.dump());
    const SceneRefs& refs = FindGameScene(level.world());
    ASSERT_NE(refs.Get<TutorialHighlight>(), nullptr);
    ASSERT_TRUE(refs.Get<Game>()->PlayTutorialMode);
    using Kind = tamo::BotAction::Kind;
    TutorialHighlight* tutorial = refs.Get<TutorialHighlight>();
    XManager* board = refs.Get<XManager>();
    // In the tap case both (1,1) and (1,4) are empty cells on top of a seed, so the right column
    // must come from the tutorial step. In the swipe case the path is the two red seeds side by
    // side in row 1, in the order highlighted.
    const struct {
        const char* name;
        int step;                                    // the index of the step in the level's list
        std::vector<std::pair<int, int>> placement;  // the highlighted cells of a swipe step
        std::optional<tamo::BotAction> wanted;       // none: any trace, never a throw
    } cases[] = {
        {"a tap step: its column", 0, {}, tamo::BotAction{Kind::Tap, {{1, 1}}}},
        {"a swipe step: its path", 1, {{1, 3}, {1, 2}}, tamo::BotAction{Kind::Trace, {{1, 3}, {1, 2}}}},
        {"past the last step: a trace", 8, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->allTutInputsIndex = c.step;
        tutorial->currentTap = 0;
        // The highlighted shapes outlast a case: uncleared, the swipe's path would still be there
        // for the step past the last.
        tutorial->_TutLines->currentCellShapes.clear();
        std::vector<GridCell*> cells;
        for (const auto& [row, column] : c.placement) cells.push_back(board->FindCell(row, column));
        // With no cells nothing is added, because a list holding one empty shape is not the same
        // as an empty list.
        if (!cells.empty()) tutorial->_TutLines->currentCellShapes.push_back(cells);
        // A new bot for each case remembers nothing of the board or step before.
        tamo::Bot bot;
        const auto action = bot.NextAction(level.world());
        ASSERT_TRUE(action.has_value());
        if (c.wanted) {
            EXPECT_EQ(*action, *c.wanted);
        } else {
            EXPECT_EQ(action->kind, Kind::Trace);
        }
    }
}

TEST(BotPlay, TheHeadlessBotPrintsTheSameReportTwice) {
    const std::filesystem::path saves = std::filesystem::path(testing::TempDir()) / "bot_report_saves";
    // Cleared once, before the first run only: the second run finds the saves the first one left,
    // and its report must be the same all the same.
    std::filesystem::remove_all(saves);
    const std::string arguments = "--headless --bot --level 0_5 --seed 7 --report --save-dir " + saves.string();
    auto reportOf = [&] {
        const auto run = testsupport::RunTamo(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        // Other output may come before the report, so the last object that opens with "level" is
        // taken, through to the end of the text.
        const auto start = run.out.rfind("{\"level\"");
        EXPECT_NE(start, std::string::npos) << run.out;
        // The lambda returns a value, so a missing report cannot end the test here; an empty
        // object stands in, as substr would throw on npos.
        const std::string last = start == std::string::npos ? "{}" : run.out.substr(start);
        auto report = nlohmann::json::parse(last);
        EXPECT_TRUE(report.contains("wallMs")) << last;
        // The one field left out of the comparison; everything else in the two reports has to
        // match.
        report.erase("wallMs");
        return report;
    };
    const nlohmann::json first = reportOf();
    EXPECT_EQ(first["level"], "0_5");
    EXPECT_NE(first["result"], "playing") << first.dump();  // the bot plays the round to its end
    EXPECT_EQ(reportOf(), first);
    std::filesystem::remove_all(saves);
}
