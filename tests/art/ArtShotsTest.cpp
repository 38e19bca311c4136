// Pictures of dressed levels, for looking at the art: set TAMO_ART_SHOTS to a folder and the
// frames are written there as PNG files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ArtScene.h"
#include "platform/render/PngWriter.h"

namespace {

struct Shot {
    const char* name;
    int world, level;
    const char* fixture;
    int width, height;
    int frames;  // after the round has settled
};

}  // namespace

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
