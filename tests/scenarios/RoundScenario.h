#pragma once
// A round played headless through the real scene, the real pointer path and fixed frames:
// a level fixture from tests/fixtures/round, a level record, and helpers that press, move and
// release the pointer over cell views, step frames and read the round's state.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/SoundController.h"
#include "audio/VibrateManager.h"
#include "board/LevelStat.h"
#include "platform/Engine.h"
#include "scenes/GameScene.h"
#include "scenes/RoundSnapshot.h"
#include "support/ScratchSaves.h"

class RoundScenario {
public:
    // `fixture` names tests/fixtures/round/<fixture>.json and .seg.json; `record` is a level
    // record in the levels.json form.
    RoundScenario(const std::string& fixture, const std::string& record, std::uint64_t seed = 1);
    ~RoundScenario();

    platform::World& world() { return engine_->world(); }
    const SceneRefs& refs() { return FindGameScene(world()); }
    RoundSnapshot Snap() { return TakeRoundSnapshot(world()); }
    bool Settled() { return IsRoundSettled(world()); }

    // Steps until the round is settled; false if it is not within `seconds` of game time.
    bool Settle(float seconds = 60);
    void Frames(int n);
    void Wait(float seconds);
    void Press(int row, int col);
    void Move(int row, int col);
    void Release();
    void Tap(int row, int col);
    // Press on the first cell for 4 frames, move to each further cell for 4 frames, release.
    void Trace(const std::vector<std::pair<int, int>>& cells, bool release = true);
    // Plays script lines as the headless runner does (its touch presses, its settle and idle,
    // which return as soon as they may); the failure's reason, or empty when every line ran.
    std::string Play(const std::string& text);

    // Both save stores of this run, as "tamo save dump" prints them.
    nlohmann::json Saves() const;
    // The analytics events written in this run, in order.
    std::vector<nlohmann::ordered_json> AnalyticsEvents() const;
    // The sound and vibration requests of this run, in order.
    const std::vector<audio::SoundRequest>& sounds() const { return sounds_->Requests(); }
    const std::vector<audio::VibrationRequest>& vibrations() const { return vibrations_->Requests(); }
    bool completed = false;
    bool completedWon = false;

private:
    platform::Vec2 ScreenOf(int row, int col);
    std::unique_ptr<platform::Engine> engine_;
    platform::RecordingSink<audio::SoundRequest>* sounds_ = nullptr;
    platform::RecordingSink<audio::VibrationRequest>* vibrations_ = nullptr;
    test_support::ScratchSaves saves_{"tamo-round"};  // the scenario's saves, removed with it
    platform::Vec2 last_{};
};

// A level record with the usual fields; moves and the four colour targets vary per test.
std::string Record(int world, int level, int moves, int c1, int c2 = 0, int c3 = 0, int c4 = 0, int difficulty = 1,
                   const std::string& excluded = "[]");
