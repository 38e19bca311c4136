#pragma once
// The round scene's settings (layout, throw strength, steering, pools), read from
// "scenes/round" (data/scenes/round.json). Every value has the same default here, so a missing
// or partial file still gives a playable round; a malformed one is reported and the defaults
// are used.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

struct RoundTunables {
    // Layout, in world units on the plane z = 0 seen by an orthographic camera.
    float cameraSize = 5.0f;                        // half the view height
    platform::Vec3 boardCentre{2.6f, -0.6f, 0};     // the middle of the board
    platform::Vec3 girlPosition{-5.2f, -2.6f, 0};
    platform::Vec3 handPosition{-4.4f, -1.2f, 0};   // where a seed waits to be thrown
    platform::Vec3 handQueueStart{-6.6f, -4.2f, 0}; // the seeds waiting after the one in hand
    platform::Vec3 statuesOrigin{-7.6f, 3.2f, 0};
    float statueSpacing = 1.5f;
    // Throw and steering.
    float strengthOfThrow = 300.0f;
    float strengthToApply = 0.002f;
    int launchers = 4;
    float launcherMass = 1.0f;
    float minusYDif = 0.3f;
    float steeringCeiling = 10.0f;                  // the launcher's lerpToSpeed as set on the scene
    float lerpToLerp = 1.0f;
    float otherSpeed = 0.05f;
    // Pools of the girl's flowers and the round's flower stars.
    int hornFlowers = 16;
    int flowerFalls = 6;
    int flowerStars = 3;
    float fallDelay = 0.3f;

    static const RoundTunables& Get();
    static void Reload();
    static bool Parse(std::string_view text, RoundTunables& into, std::string& error);
};
