// Pictures of dressed levels, for looking at the art: set TAMO_ART_SHOTS to a folder and the
// frames are written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "ArtScene.h"
#include "board/LevelStat.h"
#include "platform/anim/Animator.h"
#include "platform/render/PngWriter.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/TamoInWorld.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"

namespace {

struct Shot {
    const char* name;
    int world, level;
    const char* fixture;
    int width, height;
    int frames;  // after the round has settled
};

// Every level of world 0 won with all three flowers, in the saves.
void CompleteWorldZero(platform::World&) {
    LevelStatManagerBase* keeper = LevelStatManagerBase::ForWorld(0);
    ASSERT_NE(keeper, nullptr);
    for (LevelStat* level : keeper->levels) {
        level->levelUnlocked = true;
        level->levelAcheived = true;
        level->starValue = {0, 1, 3};
        if (LevelProgress* progress = LevelProgress::For(*level)) progress->ISaveMethod();
    }
    keeper->ISaveMethod();
}

// Midway through what a win plays on the map: world 0's button popping as completed, world 1's
// lock breaking and the girl hopping over to it.
void PlayAnUnlock(WorldManager& map) {
    map.worldJustUnlocked = 1;
    map._Worlds[0]->_WorldBTN->_Anim->SetTrigger("JustCompleted");
    map._Worlds[1]->_WorldBTN->_Anim->SetTrigger("JustUnlocked");
    map._TAMO->_Anim->SetTrigger("worldUnlock");
}

// The last level won: the girl wakes and rises.
void CompleteTheGame(WorldManager& map) { map._TAMO->_Anim->SetTrigger("GameComplete"); }

struct MapShot {
    const char* name;
    std::function<void(platform::World&)> beforeMap;
    int openWorld;  // -1: stay in world view
    int width, height;
    std::function<void(WorldManager&)> act = nullptr;  // then a few frames more
};

}  // namespace

TEST(ArtShots, WritesTheMap) {
    const char* folder = std::getenv("TAMO_ART_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "set TAMO_ART_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    const MapShot shots[] = {
        {"map_worlds", nullptr, -1, 1280, 720},
        {"map_levels_0", nullptr, 0, 1280, 720},
        {"map_world_0_complete", CompleteWorldZero, -1, 1280, 720},
        {"map_world_0_complete_levels", CompleteWorldZero, 0, 1280, 720},
        {"map_portrait", nullptr, -1, 720, 1280},
        {"map_portrait_levels", CompleteWorldZero, 0, 720, 1280},
        {"map_unlocking", CompleteWorldZero, -1, 1280, 720, PlayAnUnlock},
        {"map_game_complete", CompleteWorldZero, -1, 1280, 720, CompleteTheGame},
    };
    for (const MapShot& shot : shots) {
        ArtScene scene(ArtScene::OnTheMap{shot.beforeMap});
        ASSERT_TRUE(scene.UseOffscreen(shot.width, shot.height));
        scene.Frames(300);  // the map's start: the guide shows after a few seconds
        if (shot.openWorld >= 0) {
            WorldManager* map = WorldManager::instance;
            ASSERT_NE(map, nullptr);
            map->OpenWorld(map->_Worlds[static_cast<std::size_t>(shot.openWorld)]);
            scene.Frames(240);
        }
        if (shot.act) {
            WorldManager* map = WorldManager::instance;
            ASSERT_NE(map, nullptr);
            shot.act(*map);
            scene.Frames(40);
        }
        const platform::Image image = scene.Frame();
        const std::string path = std::string(folder) + "/" + shot.name + ".png";
        EXPECT_TRUE(platform::PngWriter::Write(path, image)) << path;
    }
}

TEST(ArtShots, WritesDressedLevels) {
    const char* folder = std::getenv("TAMO_ART_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "set TAMO_ART_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    const Shot shots[] = {
        {"level_0_4", 0, 4, "", 1280, 720, 30},
        {"showcase", 0, 6, "showcase", 1280, 720, 30},
        {"portrait", 0, 4, "", 720, 1280, 30},
    };
    for (const Shot& shot : shots) {
        ArtScene scene(shot.world, shot.level, shot.fixture);
        ASSERT_TRUE(scene.UseOffscreen(shot.width, shot.height));
        scene.Settle();
        scene.Frames(shot.frames);
        const platform::Image image = scene.Frame();
        const std::string path = std::string(folder) + "/" + shot.name + ".png";
        EXPECT_TRUE(platform::PngWriter::Write(path, image)) << path;
    }
}
