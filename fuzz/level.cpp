// A level file and its segment file (the two texts split at the first NUL byte), set up and
// played a little: every throw column tapped once. A level that cannot be read must be refused
// with a message; one that can must never crash the board.
#include <filesystem>
#include <string>

#include "FuzzTarget.h"
#include "app/RoundDriver.h"
#include "app/Script.h"
#include "board/LevelStat.h"
#include "board/XManager.h"
#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "progress/GameControl.h"
#include "round/Analytics.h"
#include "scenes/GameScene.h"

namespace {

constexpr const char* kRecord =
    R"({"worldID":0,"levelID":0,"actualLvlID":1,"difficulty":1,"hasColOne":true,"hasColTwo":true,)"
    R"("hasColThree":true,"hasColFour":true,"shapesNOTToInclude":[],)"
    R"("rounds":[{"swipeCount":6,"colour1":3,"colour2":3,"colour3":3,"colour4":3}]})";

void UseScratchSaveFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "tamo-fuzz-level";
        std::filesystem::create_directories(path);
        return path;
    }();
    GameControl::SetSaveDirectorySetting(folder);
    Analytics::SetDirectory(folder.string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsText(data, size);
    const std::size_t split = bytes.find('\0');
    HeadlessLevelOptions options;
    options.levelText = std::string(bytes.substr(0, split));
    options.segmentText = split == std::string_view::npos ? std::string() : std::string(bytes.substr(split + 1));

    platform::Log::SetEcho(false);
    LevelStat record;
    std::string error;
    if (!LevelStat::ReadRecord(kRecord, record, error)) __builtin_trap();

    platform::Engine engine(platform::EngineOptions{.headless = true, .dataDir = TAMO_DATA_DIR});
    UseScratchSaveFolder();  // the engine's world saves there
    tamo::RoundDriver driver(engine, /*maxSeconds=*/20.0, /*maxFrames=*/1200);
    if (driver.Start(record, options)) return 0;  // refused, as it should be when unreadable
    driver.Settle();
    const XManager* board = FindGameScene(engine.world()).Get<XManager>();
    const int columns = board != nullptr ? board->numberOfColums : 0;
    for (int column = 0; column < columns && !driver.OutOfTime(); ++column) {
        tamo::ScriptCommand tap;
        tap.kind = tamo::ScriptCommand::Kind::Tap;
        tap.cells = {{0, column}};
        (void)driver.Perform(tap);  // a cell the board has no view for is refused, not a fault
        driver.Settle();
    }
    return 0;
}
