/*
 * Runs one level in a test engine with the game scene loaded and lets a test play it through the
 * pointer system. The constructor loads the scene before it starts the level, and the completion
 * callback fills completed and completedWon. The pointer helpers turn a row and column into a
 * screen position, feed it and step a frame, and they share last_ so that a release happens where
 * the pointer was last put. Results are read back from the save folder and the recording sinks.
 */
#include "RoundScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/RoundDriver.h"
#include "app/Script.h"
#include "platform/input/PointerSystem.h"
#include "platform/resources/Resources.h"
#include "platform/save/SaveDump.h"
#include "progress/GameControl.h"
#include "progress/StatsBase.h"
#include "round/Analytics.h"
#include "scenes/RoundTunables.h"
#include "support/TestEngine.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TAMO_TEST_FIXTURES) + "/round/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// World 1, level 2 gets actualLvlID 1 * 8 + 2 + 1 = 11. Colours two to four are switched on by a
// target above zero, while colour one is on whatever its target. Malformed JSON in excluded
// throws.
std::string Record(int world, int level, int moves, int c1, int c2, int c3, int c4, int difficulty,
                   const std::string& excluded) {
    nlohmann::json r = {
        {"worldID", world},
        {"levelID", level},
        {"actualLvlID", world * 8 + level + 1},
        {"difficulty", difficulty},
        {"hasColOne", true},
        {"hasColTwo", c2 > 0},
        {"hasColThree", c3 > 0},
        {"hasColFour", c4 > 0},
        {"shapesNOTToInclude", nlohmann::json::parse(excluded)},
        {"rounds", {{{"swipeCount", moves}, {"colour1", c1}, {"colour2", c2}, {"colour3", c3}, {"colour4", c4}}}}};
    return r.dump();
}

RoundScenario::RoundScenario(const std::string& fixture, const std::string& record, std::uint64_t seed) {
    engine_ = test_support::MakeSceneTestEngine(seed);
    sounds_ = &world().Get<audio::SoundController>().sinks().Recording();
    vibrations_ = &world().Get<audio::VibrateManager>().sinks().Recording();
    // Comes before the level starts, because the start already saves statistics that Saves() reads
    // from this folder.
    saves_.Use();

    LevelStat level;
    std::string error;
    EXPECT_TRUE(LevelStat::ReadRecord(record, level, error)) << error;
    HeadlessLevelOptions start;
    start.levelText = ReadFixture(fixture + ".json");
    start.segmentText = ReadFixture(fixture + ".seg.json");
    start.levelName = fixture + ".json";
    start.segmentName = fixture + ".seg.json";
    start.onComplete = [this](bool won, int, bool) {
        completed = true;
        completedWon = won;
    };
    EXPECT_TRUE(test_support::LoadGameScene(*engine_));
    EXPECT_TRUE(StartLevelHeadless(world(), level, start));
}

// Members are destroyed in reverse order, so saves_ would go before engine_. Resetting the engine
// first lets it shut down while its save folder still exists.
RoundScenario::~RoundScenario() { engine_.reset(); }

// The first check comes after a step, so input fed just before the call has had a frame to take
// effect.
bool RoundScenario::Settle(float seconds) {
    const double until = world().clock().time + seconds;
    // A settled state must hold across a frame, so a request made this frame is seen.
    while (world().clock().time < until) {
        engine_->Step();
        if (Settled()) {
            engine_->Step();
            if (Settled()) return true;
        }
    }
    return false;
}

void RoundScenario::Frames(int n) { engine_->RunFrames(n); }

void RoundScenario::Wait(float seconds) {
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    const double until = world().clock().time + seconds;
    while (world().clock().time < until - 1e-6) engine_->Step();
}

platform::Vec2 RoundScenario::ScreenOf(int row, int col) {
    const auto at = CellViewScreenPosition(world(), row, col);
    EXPECT_TRUE(at.has_value()) << "no cell view at " << row << "," << col;
    // EXPECT does not leave the function, so a missing cell still needs a position to return.
    return at.value_or(platform::Vec2{});
}

void RoundScenario::Press(int row, int col) {
    last_ = ScreenOf(row, col);
    world().Get<platform::PointerSystem>().Feed({last_, true});
    Frames(1);
}

void RoundScenario::Move(int row, int col) {
    last_ = ScreenOf(row, col);
    world().Get<platform::PointerSystem>().Feed({last_, true});
    Frames(1);
}

void RoundScenario::Release() {
    world().Get<platform::PointerSystem>().Feed({last_, false});
    Frames(1);
}

void RoundScenario::Tap(int row, int col) {
    Press(row, col);
    Release();
}

void RoundScenario::Trace(const std::vector<std::pair<int, int>>& cells, bool release) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == 0) {
            Press(cells[i].first, cells[i].second);
        } else {
            Move(cells[i].first, cells[i].second);
        }
        // Press or Move has already stepped one frame, so two cells take 8 frames and the release
        // a ninth.
        Frames(3);
    }
    if (release) Release();
}

std::string RoundScenario::Play(const std::string& text) {
    const tamo::Script script = tamo::ParseScript(text);
    // The whole text is parsed first, so a syntax error means that no command has run.
    if (script.error) return script.error->message;
    tamo::RoundDriver driver(*engine_, world().clock().time + 600, -1);
    for (const tamo::ScriptCommand& command : script.commands) {
        if (auto failure = driver.Perform(command)) return *failure;
    }
    return {};
}

std::vector<nlohmann::ordered_json> RoundScenario::AnalyticsEvents() const {
    std::vector<nlohmann::ordered_json> events;
    std::ifstream in(saves_.folder() / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        // The file holds one JSON object per line. If it does not exist, the loop never runs and
        // the list is empty.
        if (!line.empty()) events.push_back(nlohmann::ordered_json::parse(line));
    }
    return events;
}

nlohmann::json RoundScenario::Saves() const {
    return platform::SaveDump::Dump(saves_.folder(), GameControl::Password());
}
