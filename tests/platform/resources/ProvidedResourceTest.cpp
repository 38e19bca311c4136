/*
 * Puts different texts on disk and in memory under one path, and checks that the provided one wins
 * for both direct and asynchronous loads until it is cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/resources/ResourceSystem.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"

using platform::Resources;

TEST(ProvidedResourceTest, AProvidedTextAnswersForItsPathOverTheDataFolderAndSurvivesUnload) {
    const auto root = std::filesystem::path(testing::TempDir()) / "tamo-provided";
    std::filesystem::create_directories(root / "GridLevels");
    std::ofstream(root / "GridLevels/Level_0_0.json") << "{\"from\":\"disk\"}";
    platform::World world;  // the root and the provided texts are the world's
    Resources::SetRoot(root.string());
    Resources::UnloadAll();
    Resources::Provide("GridLevels/Level_0_0", "{\"from\":\"command line\"}");
    EXPECT_EQ(Resources::LoadText("GridLevels/Level_0_0"), "{\"from\":\"command line\"}");
    // Drops the cached copy, so the asynchronous load has to find the provided text again.
    Resources::Unload("GridLevels/Level_0_0");

    auto request = Resources::LoadTextAsync("GridLevels/Level_0_0");
    world.Get<platform::ResourceSystem>().WaitAll();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->text(), "{\"from\":\"command line\"}");

    Resources::ClearProvided();
    // Clearing is not enough by itself: the text loaded earlier could still be answered from the
    // cache.
    Resources::UnloadAll();
    EXPECT_EQ(Resources::LoadText("GridLevels/Level_0_0"), "{\"from\":\"disk\"}");
}
