#pragma once
// The board's scene settings (durations, eases, chances), read once from "scenes/board"
// (data/scenes/board.json). Every value has the same default here, so a missing or partial
// file still gives a playable board; a malformed one is reported and the defaults are used.
#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/Ease.h"

struct BoardTunables {
    platform::Ease xDropTweenType = platform::Ease::OutQuad;
    platform::Ease xSlideTweenType = platform::Ease::InOutSine;
    float tweenDuration = 0.3f;
    float slideTweenDuration = 0.35f;
    float snapTime = 0.12f;  // XSnapPosition._Time
    int colourRandomChanceOnLastObjective = 50;
    bool introRandom = false;     // GridLevel.IntroRandom
    float spiritSpeed = 2.5f;     // XParticles.speed
    float spiritLifetime = 2.5f;  // how long a spirit particle lives
    float cellSize = 0.72f;       // the cell container's grid
    float cellSpacing = 0.04f;

    // The settings in force: read on first use, defaults where the file is silent.
    static const BoardTunables& Get();
    // Reads the file again (after the data folder changed, and in tests).
    static void Reload();
    // Parses a settings text over the defaults; false with `error` set on a malformed one.
    static bool Parse(std::string_view text, BoardTunables& into, std::string& error);
    static std::optional<platform::Ease> EaseByName(std::string_view name);
};
