#pragma once
// The round scene's settings: where its parts stand, read from "scenes/layout"
// (data/scenes/layout.json), and throw strength, steering and pools, read from "scenes/round"
// (data/scenes/round.json). Both files use the same keys and either may hold any of them. Every
// value has the same default here, so a missing or partial file still gives a playable round; a
// malformed one is reported and the defaults are used.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

// Where the round's parts stand in one shape of window, in world units.
struct RoundPlacement {
    float cameraSize = 5.0f;  // half the view height
    platform::Vec3 cameraPosition{0, 0, -10};
    platform::Vec3 boardCentre{};
    platform::Vec3 girlPosition{};
    platform::Vec3 handPosition{};
    platform::Vec3 handQueueStart{};
    platform::Vec3 statuesOrigin{};
    float statueSpacing = 1.5f;
    platform::Vec3 swipeCounterPosition{};
    platform::Vec3 targetShapePosition{};
    platform::Vec3 nextColourPosition{};
};

struct RoundTunables {
    // Layout, in world units on the plane z = 0 seen by an orthographic camera.
    float cameraSize = 5.0f;                     // half the view height
    platform::Vec3 boardCentre{2.6f, -0.6f, 0};  // the middle of the board
    platform::Vec3 girlPosition{-5.2f, -2.6f, 0};
    platform::Vec3 handPosition{-4.4f, -1.2f, 0};    // where a seed waits to be thrown
    platform::Vec3 handQueueStart{-6.6f, -4.2f, 0};  // the seeds waiting after the one in hand
    platform::Vec3 cameraPosition{0, 0, -10};
    platform::Vec3 statuesOrigin{-7.6f, 3.2f, 0};
    float statueSpacing = 1.5f;
    // In a statue: the spirit's catching circle and the two places its flowers grow.
    platform::Vec3 spiritPoint{0, 0.3f, 0};
    float spiritRadius = 0.4f;
    platform::Vec3 flowerCompletePoint{0, 0.8f, 0};
    platform::Vec3 flowerCountingPoint{0, 0.5f, 0};
    // The world-map girl stays far off the board; the round only asks her to react.
    platform::Vec3 mapGirlPosition{-100, 0, 0};
    // On the girl: where she is tapped, her horn, the hand that holds a flower star and the
    // star places along the horn (the first, then a step per star).
    platform::Vec3 tapAreaPoint{0, 0.6f, 0};
    float tapAreaRadius = 0.7f;
    platform::Vec3 hornPoint{0.2f, 1.4f, 0};
    platform::Vec3 starHandPoint{0.8f, 1.2f, 0};
    platform::Vec3 starPlaceFirst{0, 0.7f, 0};
    platform::Vec3 starPlaceStep{0.3f, 0, 0};
    // The curve of her horn the flowers sit on, from its root: `hornLength` along, and
    // `hornHeight` * sin(`hornBend` * a) up at the share a of the way.
    float hornLength = 0.9f;
    float hornHeight = 0.5f;
    float hornBend = 3.0f;
    // The round's displays; the target shape's four marks sit on a square of `shapeMarkStep`.
    platform::Vec3 swipeCounterPosition{-7.2f, -4.2f, 0};
    platform::Vec3 targetShapePosition{-2.0f, 3.8f, 0};
    float shapeMarkStep = 0.25f;
    platform::Vec3 nextColourPosition{-6.0f, -4.4f, 0};
    platform::Vec3 winPanelPosition{0, -12, 0};
    // A tall window stacks the round instead ("portrait" in the layout file): the statues above
    // a board that spans the width, the girl and the displays below it.
    RoundPlacement portrait{6.4f,
                            {0, -0.1f, -10},
                            {0, 0.5f, 0},
                            {-1.5f, -5.0f, 0},
                            {-0.7f, -3.6f, 0},
                            {1.9f, -4.9f, 0},
                            {-2.6f, 4.5f, 0},
                            1.2f,
                            {1.3f, -4.9f, 0},
                            {2.45f, 4.3f, 0},
                            {2.5f, -5.1f, 0}};
    // Throw and steering.
    float strengthOfThrow = 300.0f;
    float strengthToApply = 0.002f;
    int launchers = 4;
    float launcherMass = 1.0f;
    float minusYDif = 0.3f;
    float steeringCeiling = 10.0f;  // the launcher's lerpToSpeed as set on the scene
    float lerpToLerp = 1.0f;
    float otherSpeed = 0.05f;
    // Pools of the girl's flowers and the round's flower stars.
    int hornFlowers = 16;
    int flowerFalls = 6;
    int flowerStars = 3;
    float fallDelay = 0.3f;

    // The places above, where the scene is built: the layout of a wide window.
    RoundPlacement Landscape() const;

    static const RoundTunables& Get();
    static void Reload();
    static bool Parse(std::string_view text, RoundTunables& into, std::string& error);
};
