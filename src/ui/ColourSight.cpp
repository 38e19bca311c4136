/*
 * Holds the table of seed palettes and looks up one seed colour in the chosen palette, a
 * transparent entry standing for no colour of its own.
 */
#include "ui/ColourSight.h"

#include <algorithm>

namespace {
// 0xE8554E gives 232, 85 and 78 over 255, about 0.91, 0.33 and 0.31, with alpha 1.
constexpr platform::Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
}
// A palette's colour that says "the dream's own" (colours default to white, not clear).
constexpr platform::Color kClear{0, 0, 0, 0};
}  // namespace

const std::array<ColourSight::Choice, 3>& ColourSight::Palettes() {
    // ComfortSettings saves a palette by its position here, so reordering them changes what an
    // existing save means.
    static const std::array<Choice, 3> palettes{{
        {"colours.palette.dream", "Dream", {{kClear, kClear, kClear, kClear}}},
        {"colours.palette.steps", "Steps", {{Hex(0xE8554E), Hex(0x1F4FB8), Hex(0xC78BEA), Hex(0x7FF0D8)}}},
        {"colours.palette.sunset", "Sunset", {{Hex(0xFF7A3D), Hex(0x3047A8), Hex(0x9C4FD6), Hex(0xFFE066)}}},
    }};
    return palettes;
}

// Numbers out of range are clamped: palette 7 reads as 2, colour -1 as 0.
std::optional<platform::Color> ColourSight::PaletteColour(int colour) const {
    const int last = static_cast<int>(Palettes().size()) - 1;
    const Palette& chosen = Palettes()[static_cast<std::size_t>(std::clamp(palette, 0, last))].colours;
    const platform::Color c = chosen[static_cast<std::size_t>(std::clamp(colour, 0, 3))];
    if (!(c.a > 0)) return std::nullopt;
    return c;
}
