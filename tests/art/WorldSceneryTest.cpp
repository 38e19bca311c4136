// The worlds' sceneries and button pictures drawn off screen: each world must look like itself,
// a locked one grey, and a button picture must stay within its disc.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "art/WorldScenery.h"
#include "platform/render/Drawable.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlBackend.h"

namespace {

// Draws whatever it is given: the default view is 10 units tall about the origin.
class PaintOnce : public platform::Drawable {
public:
    std::function<void(platform::Canvas&)> paint;
    void Draw(platform::Canvas& canvas) override { paint(canvas); }
};

// The picture's average colour, its average colourfulness (largest less smallest channel), and
// the average colours of its top and bottom thirds, all in 0..1.
struct Summary {
    std::array<double, 3> mean{}, top{}, bottom{};
    double colourfulness = 0;
    double spread = 0;  // how far pixels stray from the mean: 0 for a flat fill
};

class WorldSceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = platform::SdlBackend::CreateOffscreen(kWidth, kHeight);
        ASSERT_NE(backend, nullptr);
        render.SetBackend(backend.get());
        render.clearColor = {0, 0, 0, 1};
        art_ = world.Create("art")->AddComponent<PaintOnce>();
    }
    void TearDown() override { render.SetBackend(nullptr); }

    platform::Image Paint(std::function<void(platform::Canvas&)> paint) {
        art_->paint = std::move(paint);
        world.Step(1.0f / 60);
        auto image = backend->ReadPixels();
        return image ? *image : platform::Image{};
    }
    platform::Image Scenery(int w, float grey, float time = 3) {
        return Paint([=, this](platform::Canvas& c) {
            art::PaintWorldScenery(c, w, view, grey);
            art::DrawWorldSceneryLife(c, w, view, time, grey);
        });
    }

    static Summary Summarise(const platform::Image& image) {
        Summary s;
        const double pixels = static_cast<double>(image.width) * image.height;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p = image.At(x, y);
                const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
                s.colourfulness += (hi - lo) / 255.0 / pixels;
                for (int c = 0; c < 3; ++c) {
                    s.mean[c] += p[c] / 255.0 / pixels;
                    if (y < image.height / 3) s.top[c] += p[c] / 255.0 / (pixels / 3);
                    if (y >= image.height * 2 / 3) s.bottom[c] += p[c] / 255.0 / (pixels / 3);
                }
            }
        }
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                for (int c = 0; c < 3; ++c) s.spread += std::fabs(image.At(x, y)[c] / 255.0 - s.mean[c]) / pixels;
            }
        }
        return s;
    }
    static double Distance(const Summary& a, const Summary& b) {
        double d = 0;
        for (int c = 0; c < 3; ++c)
            d += std::fabs(a.mean[c] - b.mean[c]) + std::fabs(a.top[c] - b.top[c]) +
                 std::fabs(a.bottom[c] - b.bottom[c]);
        return d;
    }

    static constexpr int kWidth = 640, kHeight = 360;  // 16:9, as the default view
    platform::World world;
    platform::RenderSystem& render = world.Get<platform::RenderSystem>();
    std::unique_ptr<platform::SdlBackend> backend;
    art::ViewRect view;
    PaintOnce* art_ = nullptr;
};

TEST_F(WorldSceneryTest, EachWorldLooksLikeItselfAndIsNotAFlatFill) {
    std::array<Summary, art::kWorldCount> worlds;
    for (int w = 0; w < art::kWorldCount; ++w) {
        worlds[static_cast<std::size_t>(w)] = Summarise(Scenery(w, 0));
        EXPECT_GT(worlds[static_cast<std::size_t>(w)].spread, 0.05) << "world " << w << " is nearly one colour";
    }
    for (int a = 0; a < art::kWorldCount; ++a) {
        for (int b = a + 1; b < art::kWorldCount; ++b) {
            EXPECT_GT(Distance(worlds[static_cast<std::size_t>(a)], worlds[static_cast<std::size_t>(b)]), 0.25)
                << "worlds " << a << " and " << b << " look alike";
        }
    }
    // A world number past the last wraps round instead of drawing nothing.
    EXPECT_LT(Distance(Summarise(Scenery(art::kWorldCount + 2, 0)), worlds[2]), 0.02);
}

TEST_F(WorldSceneryTest, LockedWorldsAreGreyAndOpenOnesAreNot) {
    for (int w = 0; w < art::kWorldCount; ++w) {
        const Summary open = Summarise(Scenery(w, 0)), locked = Summarise(Scenery(w, 1));
        EXPECT_LT(locked.colourfulness, 0.04) << "world " << w;
        EXPECT_GT(open.colourfulness, locked.colourfulness * 2 + 0.05) << "world " << w;
        EXPECT_GT(locked.spread, 0.02) << "world " << w << ": its scenery should still show in grey";
    }
}

TEST_F(WorldSceneryTest, ButtonPicturesStayInTheirDiscAndDiffer) {
    // 36 pixels a unit: the picture nearly fills the height, with room about it to stray into.
    constexpr float kRadius = 4.5f;
    std::array<Summary, art::kWorldCount> pictures;
    for (int w = 0; w < art::kWorldCount; ++w) {
        const platform::Image image = Paint([=](platform::Canvas& c) { art::PaintWorldEmblem(c, w, kRadius, 0); });
        ASSERT_EQ(image.width, kWidth);
        int outside = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const float dx = (x + 0.5f - kWidth / 2.0f) / 36, dy = (y + 0.5f - kHeight / 2.0f) / 36;
                const std::uint8_t* p = image.At(x, y);
                // A pixel's width of soft edge is allowed.
                if (std::sqrt(dx * dx + dy * dy) > kRadius + 0.1f && p[0] + p[1] + p[2] > 0) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << "world " << w;
        pictures[static_cast<std::size_t>(w)] = Summarise(image);
    }
    for (int a = 0; a < art::kWorldCount; ++a) {
        for (int b = a + 1; b < art::kWorldCount; ++b) {
            EXPECT_GT(Distance(pictures[static_cast<std::size_t>(a)], pictures[static_cast<std::size_t>(b)]), 0.05)
                << "pictures " << a << " and " << b << " look alike";
        }
    }
}

// For looking at them: set TAMO_ART_SHOTS to a folder and each world is written there, open and
// locked, with its button picture.
TEST_F(WorldSceneryTest, WritesPicturesWhenAsked) {
    const char* folder = std::getenv("TAMO_ART_SHOTS");
    if (folder == nullptr) GTEST_SKIP() << "set TAMO_ART_SHOTS to a folder to write the pictures";
    std::filesystem::create_directories(folder);
    for (int w = 0; w < art::kWorldCount; ++w) {
        const std::string base = std::string(folder) + "/world_" + std::to_string(w);
        EXPECT_TRUE(platform::PngWriter::Write(base + ".png", Scenery(w, 0)));
        EXPECT_TRUE(platform::PngWriter::Write(base + "_locked.png", Scenery(w, 1)));
        EXPECT_TRUE(platform::PngWriter::Write(
            base + "_button.png", Paint([=](platform::Canvas& c) { art::PaintWorldEmblem(c, w, 4.5f, 0); })));
    }
}

}  // namespace
