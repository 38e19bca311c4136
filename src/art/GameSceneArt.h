#pragma once
// The dressing of the game scene for a window: attaches the procedural art (drawables that
// only read the game's state) to the objects "GameScene" is built of, installs the art's
// sorting layers and sky, and leaves a dresser that dresses objects made later (pooled seeds,
// cell views made one per frame during set-up, reward particles).
//
// Headless runs never call it: an undressed scene draws nothing and pays nothing for art.
namespace platform {
class World;
}

namespace art {
class SceneArtDresser;
}

struct ArtOptions {
    // Widens the camera's view when the window is narrower than the layout (portrait), so the
    // statues, the girl and the board stay in sight.
    bool fitCamera = true;
};

// Safe to call again (after the scene was rebuilt, or twice): nothing is dressed twice.
// Returns the scene's dresser.
art::SceneArtDresser* DressGameScene(platform::World& world, const ArtOptions& options = {});
