#pragma once
// A level started headless through the real scene, then dressed with the game's art and drawn
// by a render system: on the null backend (counts only) or off screen through SDL (pixels).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/SdlBackend.h"
#include "support/ScratchSaves.h"

namespace art {
class SceneArtDresser;
}

class ArtScene {
public:
    // The scene as the game opens it: the world map, no level begun. `beforeMap` may change the
    // saves first: it runs on a first load of the scene, which is then made again from them.
    struct OnTheMap {
        std::function<void(platform::World&)> beforeMap;
    };

    // A level of data/ (world, level) or, with `fixture`, tests/fixtures/art/<fixture>.json and
    // .seg.json played under the record of that data level, from outside the map.
    ArtScene(int world, int level, const std::string& fixture = "", std::uint64_t seed = 3);
    explicit ArtScene(const OnTheMap& start, std::uint64_t seed = 3);
    ~ArtScene();

    platform::World& world() { return engine_->world(); }
    art::SceneArtDresser* dresser() { return dresser_; }

    // Draws into an off-screen SDL surface of that size from now on; false when SDL cannot.
    bool UseOffscreen(int width, int height);
    void Frames(int n);
    // Steps until the round is settled (false if not within `seconds`).
    bool Settle(float seconds = 30);
    // Draws one more frame and reads it back (empty without an off-screen backend).
    platform::Image Frame();
    // The screen pixel of the view of cell (row, col), through the render system's view.
    std::optional<platform::Vec2> CellPixel(int row, int col);

private:
    test_support::ScratchSaves saves_{"tamo-art"};  // the scene's saves, removed with it
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::SdlBackend> offscreen_;
    art::SceneArtDresser* dresser_ = nullptr;
    platform::LogCapture log_;
};

// The seed colour (0 red, 1 blue, 2 purple, 3 turquoise) most pixels within `radius` of
// `centre` are close to, or -1 when too few are close to any.
int SeedColourAround(const platform::Image& image, platform::Vec2 centre, int radius);
