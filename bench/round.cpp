// A whole round played headless from start to end: the level is set up, the player traces the
// target whenever the board offers it and throws otherwise, the round is won or lost and its end
// sequence runs. Reports game seconds per wall second.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "BenchLevels.h"
#include "board/GridCell.h"
#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/PointerSystem.h"
#include "platform/scenes/SceneManager.h"
#include "progress/GameControl.h"
#include "round/Analytics.h"
#include "round/RoundManager.h"
#include "scenes/GameScene.h"
#include "scenes/GameScenes.h"
#include "scenes/RoundSnapshot.h"

namespace {

class Player {
public:
    explicit Player(platform::Engine& engine) : engine_(engine), world_(engine.world()) {}

    bool Settle(double seconds) {
        const double until = world_.clock().time + seconds;
        while (world_.clock().time < until) {
            engine_.Step();
            if (IsRoundSettled(world_)) return true;
        }
        return false;
    }
    void Hold(platform::Vec2 at, bool down, int frames) {
        // A finger: once lifted it hovers over nothing, so idle frames ask no point query.
        world_.Get<platform::PointerSystem>().Feed({at, down, true});
        engine_.RunFrames(frames);
    }
    platform::Vec2 Screen(const GridCell* cell) {
        return CellViewScreenPosition(world_, cell->row, cell->column).value_or(platform::Vec2{});
    }
    void Trace(const std::vector<GridCell*>& cells) {
        for (const GridCell* cell : cells) Hold(Screen(cell), true, 4);
        Hold(Screen(cells.back()), false, 1);
    }
    void Tap(const GridCell* cell) {
        Hold(Screen(cell), true, 1);
        Hold(Screen(cell), false, 1);
    }

private:
    platform::Engine& engine_;
    platform::World& world_;
};

// The saves of the benchmark's rounds: a folder of its own, never the player's.
class BenchSaves {
public:
    BenchSaves() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tamo-bench-round-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
    }
    ~BenchSaves() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The current world (a round's engine, once made) saves here.
    void Use() const {
        GameControl::SetSaveDirectorySetting(dir_);
        Analytics::SetDirectory(dir_.string());
    }

private:
    std::filesystem::path dir_;
};

// Plays one round to its end; returns the game seconds it took.
double PlayRound(const LevelStat& record, const BenchSaves& saves) {
    platform::EngineOptions options;
    options.dataDir = TAMO_DATA_DIR;
    options.seed = 7;
    platform::Engine engine(options);
    saves.Use();
    bool done = false;
    HeadlessLevelOptions start;
    start.onComplete = [&done](bool, int, bool) { done = true; };
    RegisterGameScenes(engine.world());
    SetGameSceneWorldKeepers(false);  // one round of one level, as the level bot plays it
    engine.world().Get<platform::SceneManager>().LoadFirstScene("GameScene");
    engine.Step();  // the scene's objects start before the level is handed over
    StartLevelHeadless(engine.world(), record, start);
    Player player(engine);
    XManager* board = FindGameScene(engine.world()).Get<XManager>();
    RoundManager* round = FindGameScene(engine.world()).Get<RoundManager>();
    for (int move = 0; move < 400 && !done; ++move) {
        if (!player.Settle(30)) break;
        if (round->won || round->lost) {
            while (!done && engine.world().clock().time < 3600) engine.Step();
            break;
        }
        const std::vector<GridCell*> shape = board->FindCellsForShape(true);
        if (!shape.empty()) {
            player.Trace(shape);
        } else if (!board->FirstCells.empty()) {
            player.Tap(board->FirstCells[static_cast<std::size_t>(
                platform::Random::Range(0, static_cast<int>(board->FirstCells.size())))]);
        } else {
            engine.RunFrames(10);  // the board shuffles itself
        }
    }
    return engine.world().clock().time;
}

void BM_WholeRound(benchmark::State& state) {
    platform::Log::SetEcho(false);
    LevelStat record;
    std::string error;
    if (!LevelStat::ReadRecord(bench::LevelRecord(0, 2), record, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    BenchSaves saves;
    double gameSeconds = 0;
    for (auto _ : state) gameSeconds += PlayRound(record, saves);
    state.counters["game_seconds_per_round"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
// Game seconds per wall second: the saves' disk writes count, as they do for a player.
BENCHMARK(BM_WholeRound)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
