#pragma once
// The dream behind the game: a night sky fading to a rosy dawn over the whole view, with soft
// glows drifting, stars twinkling, a moon and low clouds. It follows the camera's view, so it
// fills any window shape. While the world map shows, the scenery of its world is drawn instead.
//
// Both move in ambient steps (AmbientStep): the sky's glows and stars every fourth step, the
// clouds, drawn over them, every step. Apart, the frames the clouds alone move paint only their
// band.
#include <cstdint>

#include "platform/render/Drawable.h"

namespace art {

class BackgroundArt : public platform::Drawable {
public:
    BackgroundArt();
    void Draw(platform::Canvas& canvas) override;
    std::uint64_t LookKey() const override;
};

class SkyCloudsArt : public platform::Drawable {
public:
    SkyCloudsArt();
    void Draw(platform::Canvas& canvas) override;
    std::uint64_t LookKey() const override;
};

// The world rectangle the main camera sees (min, max); a 16:9 view of half height 5 without one.
struct ViewRect {
    platform::Vec2 min{-8.9f, -5};
    platform::Vec2 max{8.9f, 5};
    platform::Vec2 centre() const { return (min + max) * 0.5f; }
    platform::Vec2 size() const { return max - min; }
};
ViewRect CameraView(platform::World& world);

}  // namespace art
