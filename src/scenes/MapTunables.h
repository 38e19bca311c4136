#pragma once
// The world map's settings (data/scenes/map.json): where the circle of buttons sits and how big
// the buttons are, the map's two authored timings, the arrow colours and each world's colours
// and snow. A key left out keeps its default; a faulty file is reported and the defaults used.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

struct MapTunables {
    struct WorldLook {
        platform::Color ring{1, 1, 1, 1};    // the button's ring once all 24 flowers are home
        platform::Color petals{1, 1, 1, 1};  // its petals then
        bool snow = false;
    };

    platform::Vec3 centre{0, 0.2f, 0};
    float circleRadius = 3.3f;
    float buttonRadius = 0.75f;
    platform::Vec3 backButtonPosition{-7.4f, 3.9f, 0};
    float backButtonRadius = 0.5f;
    platform::Vec3 guidePosition{0, -4.3f, 0};
    float planetToLevelWaitingTime = 0.6f;
    float timeFromLevelToWorld = 0.8f;
    float ringRotationSpeed = 8.0f;
    std::array<platform::Color, 3> arrowColours{};
    std::array<WorldLook, 8> worlds{};

    // Reads "scenes/map"; the defaults when it is missing or faulty (said in the log).
    static MapTunables Load();
    // False with `error` set when the text is not a valid map settings file.
    static bool Parse(std::string_view text, MapTunables& into, std::string& error);
};
