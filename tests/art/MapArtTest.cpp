// The world map as it is drawn: it takes the screen from the round and gives it back for a
// level, its locked worlds are grey, and its circle of buttons fits a portrait window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ArtScene.h"
#include "art/GirlArt.h"
#include "art/MapButtonArt.h"
#include "art/MapControlsArt.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "progress/TamoInGame.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"

namespace {

WorldManager& Map() {
    WorldManager* map = WorldManager::instance;
    EXPECT_NE(map, nullptr);
    return *map;
}

// Whether the render system drew a drawable of type `Art` on the last frame.
template <class Art>
bool Drew(platform::World& world) {
    const auto& drawn = world.Get<platform::RenderSystem>().drawList();
    return std::any_of(drawn.begin(), drawn.end(),
                       [](const platform::DrawItem& item) { return dynamic_cast<Art*>(item.drawable) != nullptr; });
}

// The average colourfulness (largest less smallest channel, 0..255) of the pixels within
// `radius` of `centre`.
double Colourfulness(const platform::Image& image, platform::Vec2 centre, int radius) {
    double sum = 0;
    int seen = 0;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            if (dx * dx + dy * dy > radius * radius || x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            const std::uint8_t* p = image.At(x, y);
            sum += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++seen;
        }
    }
    return seen > 0 ? sum / seen : 0;
}

platform::Vec2 ButtonPixel(platform::World& world, const World& button) {
    return world.Get<platform::RenderSystem>().WorldToScreen().Apply(art::MapButtonPosition(button));
}

}  // namespace

TEST(MapArt, TheMapTakesTheScreenFromTheRoundAndGivesItBackForALevel) {
    ArtScene scene(ArtScene::OnTheMap{});
    scene.Frames(30);
    EXPECT_TRUE(Drew<art::MapButtonArt>(scene.world()));
    // The girl on the board does not show on the map (the map's own girl does).
    auto* boardGirl = scene.world().FindObjectOfType<TamoInGame>(true)->gameObject()->GetComponent<art::GirlArt>();
    ASSERT_NE(boardGirl, nullptr);
    EXPECT_FALSE(boardGirl->visible);

    ASSERT_TRUE(Map().StartLevelNow(0, 0));
    scene.Frames(60);
    EXPECT_FALSE(Drew<art::MapButtonArt>(scene.world()));
    EXPECT_TRUE(boardGirl->visible);
}

TEST(MapArt, LockedWorldsAreGreyOnTheirButtonsAndTheOpenOneIsInColour) {
    ArtScene scene(ArtScene::OnTheMap{});
    ASSERT_TRUE(scene.UseOffscreen(640, 360));
    scene.Frames(30);
    const platform::Image image = scene.Frame();
    const World* open = Map()._Worlds[0];
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->Unlocked());
    // The middle of each picture, inside the frame and the lock's way.
    const int radius = 8;
    const platform::Vec2 offset{0, -14};
    const double openColour = Colourfulness(image, ButtonPixel(scene.world(), *open) + offset, radius);
    for (int w = 1; w < WorldManager::kWorldCount; ++w) {
        const World* locked = Map()._Worlds[static_cast<std::size_t>(w)];
        ASSERT_FALSE(locked->Unlocked()) << "world " << w;
        EXPECT_LT(Colourfulness(image, ButtonPixel(scene.world(), *locked) + offset, radius), 12) << "world " << w;
    }
    EXPECT_GT(openColour, 25);
}

TEST(MapArt, TheCircleOfButtonsFitsATallWindow) {
    ArtScene scene(ArtScene::OnTheMap{});
    constexpr int kWidth = 720, kHeight = 1280;
    ASSERT_TRUE(scene.UseOffscreen(kWidth, kHeight));
    scene.Frames(5);
    const platform::Matrix2D toScreen = scene.world().Get<platform::RenderSystem>().WorldToScreen();
    const float pixelsPerUnit = toScreen.MeanScale();
    for (const World* w : Map()._Worlds) {
        ASSERT_NE(w, nullptr);
        const platform::Vec2 at = toScreen.Apply(art::MapButtonPosition(*w));
        const float reach = art::MapButtonRadius(*w) * pixelsPerUnit;
        EXPECT_GE(at.x - reach, 0) << w->worldNum;
        EXPECT_LE(at.x + reach, kWidth) << w->worldNum;
        EXPECT_GE(at.y - reach, 0) << w->worldNum;
        EXPECT_LE(at.y + reach, kHeight) << w->worldNum;
    }
}
