/*
 * Builds a test scene in a fixed order: engine, scratch saves, scene load, then the level or the
 * map, and last the dresser that adds the art. Tests then step frames through that one engine, so
 * asking for a picture also moves the game on by a frame. With an off-screen backend attached, a
 * frame can be read back, a cell's pixel located and the seed colour there judged by a vote of the
 * pixels around it.
 */
#include "ArtScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "art/ArtStyle.h"
#include "art/GameSceneArt.h"
#include "board/LevelStat.h"
#include "platform/input/PointerSystem.h"
#include "platform/render/RenderSystem.h"
#include "progress/GameControl.h"
#include "round/Analytics.h"
#include "scenes/GameScene.h"
#include "scenes/RoundSnapshot.h"
#include "scenes/RoundTunables.h"
#include "support/TestEngine.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DataRecord(int world, int level) {
    const auto doc = nlohmann::json::parse(ReadFile(std::string(TAMO_DATA_DIR) + "/levels.json"));
    for (const auto& entry : doc["levels"]) {
        if (entry["worldID"] == world && entry["levelID"] == level) return entry.dump();
    }
    // No match gives an empty object and leaves the verdict to ReadRecord, whose result the
    // constructor checks.
    return "{}";
}

}  // namespace

ArtScene::ArtScene(int world, int level, const std::string& fixture, std::uint64_t seed) {
    engine_ = test_support::MakeSceneTestEngine(seed);
    saves_.Use();

    LevelStat record;
    std::string error;
    EXPECT_TRUE(LevelStat::ReadRecord(DataRecord(world, level), record, error)) << error;
    HeadlessLevelOptions start;
    if (!fixture.empty()) {
        const std::string base = std::string(TAMO_TEST_FIXTURES) + "/art/" + fixture;
        start.levelText = ReadFile(base + ".json");
        start.segmentText = ReadFile(base + ".seg.json");
        start.levelName = fixture + ".json";
        start.segmentName = fixture + ".seg.json";
    }
    SetGameSceneWorldKeepers(false);  // a level from outside the map
    EXPECT_TRUE(test_support::LoadGameScene(*engine_));
    EXPECT_TRUE(StartLevelHeadless(this->world(), record, start));
    dresser_ = DressGameScene(this->world());
}

ArtScene::ArtScene(const OnTheMap& start, std::uint64_t seed) {
    engine_ = test_support::MakeSceneTestEngine(seed);
    saves_.Use();
    EXPECT_TRUE(test_support::LoadGameScene(*engine_));
    if (start.beforeMap) {
        start.beforeMap(world());
        EXPECT_TRUE(platform::SceneManager::Load("GameScene"));
        engine_->Step();
    }
    // Comes after the possible second load, so the dresser belongs to the scene that stays.
    dresser_ = DressGameScene(world());
}

ArtScene::~ArtScene() {
    // The render system was given a plain pointer to the backend. Members are destroyed in reverse
    // order, which would free offscreen_ before engine_, so the pointer is cleared and the engine
    // ended here first.
    if (offscreen_) world().Get<platform::RenderSystem>().SetBackend(nullptr);
    engine_.reset();
}

bool ArtScene::UseOffscreen(int width, int height) {
    offscreen_ = platform::SdlBackend::CreateOffscreen(width, height);
    if (!offscreen_) return false;
    world().Get<platform::RenderSystem>().SetBackend(offscreen_.get());
    world().Get<platform::PointerSystem>().SetScreenSize(width, height);
    return true;
}

void ArtScene::Frames(int n) { engine_->RunFrames(n); }

bool ArtScene::Settle(float seconds) {
    // Counted on the game clock, which moves on with the steps, not in real time.
    const double until = world().clock().time + seconds;
    // Settled must hold across a frame, so a request made this frame is seen.
    while (world().clock().time < until) {
        engine_->Step();
        if (IsRoundSettled(world())) {
            engine_->Step();
            if (IsRoundSettled(world())) return true;
        }
    }
    return false;
}

platform::Image ArtScene::Frame() {
    engine_->Step();
    if (!offscreen_) return {};
    auto image = offscreen_->ReadPixels();
    return image ? *image : platform::Image{};
}

std::optional<platform::Vec2> ArtScene::CellPixel(int row, int col) {
    const auto at = CellViewWorldPosition(world(), row, col);
    if (!at) return std::nullopt;
    return world().Get<platform::RenderSystem>().WorldToScreen().Apply({at->x, at->y});
}

int SeedColourAround(const platform::Image& image, platform::Vec2 centre, int radius) {
    const ArtStyle& style = ArtStyle::Get();
    int votes[4] = {0, 0, 0, 0};
    int seen = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            // A radius of 2 covers 25 pixels, fewer at an edge: those outside the image are left
            // out of seen as well.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = image.At(x, y);
            ++seen;
            int best = -1;
            // Doubles as the cut-off: a pixel 0.2 off in one channel (0.04) still votes, one 0.2
            // off in two channels (0.08) does not.
            float bestDistance = 0.06f;  // squared, in 0..1 channels
            for (int c = 0; c < 4; ++c) {
                const platform::Color s = style.seed[static_cast<std::size_t>(c)];
                const float r = p[0] / 255.0f - s.r, g = p[1] / 255.0f - s.g, b = p[2] / 255.0f - s.b;
                if (const float d = r * r + g * g + b * b; d < bestDistance) {
                    bestDistance = d;
                    best = c;
                }
            }
            if (best >= 0) ++votes[best];
        }
    }
    const int* top = std::max_element(votes, votes + 4);
    // The winner needs a quarter of the pixels seen: of 25, 7 votes pass (28 >= 25) and 6 fail
    // (24). On a tie max_element keeps the first, so the lower colour number wins.
    return *top * 4 >= seen ? static_cast<int>(top - votes) : -1;
}
