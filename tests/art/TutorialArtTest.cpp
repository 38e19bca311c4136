// The first lesson as drawn: the cells to trace stand out bright from the dimmed board, and the
// hand rests on the first of them.
#include <gtest/gtest.h>

#include <cmath>

#include "ArtScene.h"
#include "board/GridCell.h"
#include "platform/scene/World.h"
#include "round/TutorialHighlight.h"

namespace {

// The mean brightness (0..255) of the pixels within `radius` of `centre`.
double Brightness(const platform::Image& image, platform::Vec2 centre, int radius) {
    double sum = 0;
    int count = 0;
    for (int y = static_cast<int>(centre.y) - radius; y <= static_cast<int>(centre.y) + radius; ++y) {
        for (int x = static_cast<int>(centre.x) - radius; x <= static_cast<int>(centre.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = image.At(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

// Pixels near `centre` in the hand's skin tone: light, warm, little blue.
int SkinPixels(const platform::Image& image, platform::Vec2 centre, int radius) {
    int count = 0;
    for (int y = static_cast<int>(centre.y) - radius; y <= static_cast<int>(centre.y) + radius; ++y) {
        for (int x = static_cast<int>(centre.x) - radius; x <= static_cast<int>(centre.x) + radius; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            const std::uint8_t* p = image.At(x, y);
            if (p[0] > 220 && p[1] > 180 && p[1] < 235 && p[2] > 150 && p[2] < 215 && p[0] > p[2] + 25) ++count;
        }
    }
    return count;
}

TEST(TutorialArt, TheCellsToTraceShineOutOfTheDimmedBoardAndTheHandRestsOnTheFirst) {
    ArtScene scene(0, 0);
    ASSERT_TRUE(scene.UseOffscreen(1280, 720));
    ASSERT_TRUE(scene.Settle());
    scene.Frames(30);
    const platform::Image image = scene.Frame();
    const auto* lesson = scene.world().FindObjectOfType<TutorialHighlight>(true);
    ASSERT_NE(lesson, nullptr);
    const std::vector<GridCell*> placement = lesson->CurrentPlacement();
    ASSERT_FALSE(placement.empty());
    const GridCell* first = placement.front();
    const auto firstPixel = scene.CellPixel(first->row, first->column);
    ASSERT_TRUE(firstPixel.has_value());
    EXPECT_GT(SkinPixels(image, *firstPixel, 60), 100);
    // Each highlighted cell is brighter than every dimmed cell of its row.
    for (const GridCell* cell : placement) {
        const double lit = Brightness(image, *scene.CellPixel(cell->row, cell->column), 20);
        for (int col = 0; col < 6; ++col) {
            const bool inPlacement = std::any_of(placement.begin(), placement.end(), [&](const GridCell* c) {
                return c->row == cell->row && c->column == col;
            });
            if (inPlacement) continue;
            EXPECT_GT(lit, Brightness(image, *scene.CellPixel(cell->row, col), 20) + 10) << "column " << col;
        }
    }
}

}  // namespace
