#pragma once
// Colour-blind play: the seed palette the player chose and whether each colour carries its own
// mark (a drop, a star, a moon, a leaf) on its seeds, its statue and its trace. The menus own
// the setting and set it here; the art only reads it. Until a menu sets it the dream's own
// colours are used and no marks are drawn.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/World.h"

class ColourSight : public platform::System {
public:
    using Palette = std::array<platform::Color, 4>;
    struct Choice {
        std::string_view key;   // its name's key in the language tables
        std::string_view name;  // its English name
        Palette colours;        // by colour number; all clear: the dream's own colours
    };
    // The dream's own colours first, then palettes whose four colours stay apart under
    // protanopia, deuteranopia and tritanopia (their lightness alone keeps them apart).
    static const std::array<Choice, 3>& Palettes();

    explicit ColourSight(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    bool marks = false;
    int palette = 0;  // index into Palettes()

    // The chosen palette's colour for seed colour `colour` (0..3); none for the dream's own.
    std::optional<platform::Color> PaletteColour(int colour) const;
};
