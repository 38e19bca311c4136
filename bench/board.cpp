// The board's hot paths: the move search over a full 8 × 8 board for every shape, and one whole
// capture (close-ups and a chain of slides) played through the engine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/BoardBuilder.h"
#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/GridLevel.h"
#include "board/GridRestructure.h"
#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "round/Shape.h"
#include "round/ShapeManager.h"

namespace {

// A full 8 × 8 board of records in a fixed pseudo-random colouring.
struct FullBoard {
    FullBoard() {
        xman.numberOfRows = 8;
        xman.numberOfColums = 8;
        unsigned state = 12345;
        for (int n = 0; n < 64; ++n) {
            state = state * 1103515245u + 12345u;
            cells.push_back(std::make_unique<GridCell>(platform::Vec3{}, n / 8, n % 8, n, &xman));
            cells.back()->inUse = true;
            cells.back()->colourX = static_cast<int>((state >> 16) % 4);
            xman.gridCell.push_back(cells.back().get());
        }
    }
    XManager xman;
    std::vector<std::unique_ptr<GridCell>> cells;
};

void SearchOneShape(benchmark::State& state) {
    FullBoard board;
    const std::vector<Shape> catalogue = BuildShapeCatalogue();
    const Shape& shape = catalogue[static_cast<std::size_t>(state.range(0))];
    std::vector<std::vector<GridCell*>> found;
    for (auto _ : state) {
        found.clear();
        board.xman.FindAvailableShapes(found, false, board.xman.gridCell, shape);
        benchmark::DoNotOptimize(found.data());
    }
    state.SetLabel(ShapeManager::ShapeNames[static_cast<std::size_t>(state.range(0))] + ", " +
                   std::to_string(found.size()) + " placements");
}
BENCHMARK(SearchOneShape)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void SearchAllSevenShapes(benchmark::State& state) {
    FullBoard board;
    const std::vector<Shape> catalogue = BuildShapeCatalogue();
    std::vector<std::vector<GridCell*>> found;
    for (auto _ : state) {
        for (const Shape& shape : catalogue) {
            found.clear();
            board.xman.FindAvailableShapes(found, false, board.xman.gridCell, shape);
            benchmark::DoNotOptimize(found.data());
        }
    }
}
BENCHMARK(SearchAllSevenShapes)->Unit(benchmark::kMicrosecond);

std::string LevelText() {
    // 8 × 8, top row first: a block, a slide chain on the right, seeds everywhere else.
    const int S = XManager::Slide_Right, B = XManager::Block, N = XManager::Normal;
    std::vector<int> states(64, N), seeds(64, 0);
    states[8 * 3 + 5] = S;  // row 4, column 5
    states[8 * 5 + 6] = S;  // row 2, column 6
    states[8 * 6 + 1] = B;  // row 1, column 1
    for (int k = 0; k < 64; ++k) {
        if (states[static_cast<std::size_t>(k)] == N) seeds[static_cast<std::size_t>(k)] = 1 + (k * 7 + k / 8) % 4;
    }
    // Room beside the first slide (row 4, column 6) and the cell below it (row 3), then beside
    // the second slide (row 2, column 7) and below it.
    for (int k : {8 * 3 + 6, 8 * 4 + 6, 8 * 5 + 7, 8 * 6 + 7, 8 * 7 + 7}) seeds[static_cast<std::size_t>(k)] = 0;
    auto list = [](const std::vector<int>& v) {
        std::string s = "[";
        for (std::size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
        return s + "]";
    };
    return "{\"RowCount\":8,\"ColCount\":8,\"GridStateLevels\":[{\"RoundGridVals_0\":" + list(states) +
           ",\"RoundGridVals_1\":" + list(seeds) + ",\"RoundGridVals_2\":[2,2,2,2,2,2,2,2,2,2]" +
           ",\"RoundGridVals_3\":[0,1,2,3,0,1,2,3,0,1]}]}";
}

// One capture of four seeds in column 0 (the seeds above close up), after which the slide check
// moves the seed resting on the first slide across, onto the second slide and across again.
void WholeCaptureWithSlides(benchmark::State& state) {
    platform::Log::SetEcho(false);
    platform::EngineOptions options;
    options.dataDir = TAMO_DATA_DIR;
    const std::string level = LevelText();
    std::string zeros;
    for (int i = 0; i < 64; ++i) zeros += (i ? ",0" : "0");
    const std::string segmentText = "{\"Round1Segments\":[" + zeros + "]}";
    long frames = 0, slides = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Engine engine(options);
        platform::Random::Seed(9);
        BoardTunables::Reload();
        BoardObjects board = BuildBoard(engine.world());
        auto* lvl = board.board->AddComponent<LevelStat>();
        lvl->rounds.resize(1);
        auto* shapes = engine.world().Create("Shapes")->AddComponent<ShapeManager>();
        shapes->SetQueue(std::vector<int>(10, ShapeManager::Line));
        board.xman->_ShapeManager = shapes;
        board.xman->chosenLevel = lvl;
        board.level->UseLevelTexts(level, segmentText, "bench level", "bench segments");
        board.xman->MStart();
        while (board.xman->IsSettingUp()) engine.Step();
        std::vector<GridCell*> cells;
        for (int row = 2; row < 6; ++row) cells.push_back(board.xman->FindCell(row, 0));
        state.ResumeTiming();

        board.xman->StartRoutine(board.xman->ShapeFound(cells, true, false));
        long stepped = 0;
        while (board.xman->IsBusy() && stepped < 60 * 30) {
            engine.Step();
            ++stepped;
        }
        frames += stepped;
        slides += board.gravity->slidesDone;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["slides"] = benchmark::Counter(static_cast<double>(slides), benchmark::Counter::kAvgIterations);
    platform::Random::Unseed();
}
BENCHMARK(WholeCaptureWithSlides)->Unit(benchmark::kMillisecond);

}  // namespace
