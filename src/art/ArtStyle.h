#pragma once
// The colours and sizes of the game's procedural art, read from "scenes/art"
// (data/scenes/art.json). Every value has its default here, so a missing or partial file still
// draws the game; a malformed one is reported once and the defaults are used.
//
// Colours are written "#RRGGBB" or "#RRGGBBAA" (or [r, g, b, a] with 0..1 parts); sizes are
// numbers, in world units unless named as a fraction.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

struct ArtStyle {
    using Color = platform::Color;

    // The four seed colours, by colour number: red, blue, purple, turquoise.
    std::array<Color, 4> seed{
        {{0.95f, 0.34f, 0.38f, 1}, {0.30f, 0.56f, 0.96f, 1}, {0.66f, 0.40f, 0.90f, 1}, {0.20f, 0.80f, 0.76f, 1}}};
    Color eyeWhite{1, 1, 1, 1};
    Color pupil{0.16f, 0.11f, 0.24f, 1};
    Color cheek{1.0f, 0.55f, 0.65f, 0.45f};

    // The dream behind everything: a sky from top to bottom, and the glows floating in it.
    Color skyTop{0.13f, 0.11f, 0.30f, 1};
    Color skyMiddle{0.36f, 0.27f, 0.56f, 1};
    Color skyBottom{0.93f, 0.62f, 0.70f, 1};
    Color skyGlow{1.0f, 0.86f, 0.95f, 0.10f};
    Color starLight{1.0f, 0.97f, 0.88f, 0.85f};
    Color cloud{1.0f, 0.88f, 0.94f, 0.20f};

    // Cells.
    Color boardBack{0.12f, 0.08f, 0.26f, 0.66f};
    Color cellFill{0.98f, 0.94f, 1.0f, 0.16f};
    Color cellOutline{1.0f, 1.0f, 1.0f, 0.30f};
    Color cellHighlight{1.0f, 1.0f, 1.0f, 1};
    Color stone{0.46f, 0.42f, 0.52f, 1};
    Color stoneDark{0.28f, 0.25f, 0.33f, 1};
    Color glass{0.70f, 0.92f, 1.0f, 0.42f};
    Color glassEdge{0.90f, 0.98f, 1.0f, 0.85f};
    Color crack{1.0f, 1.0f, 1.0f, 0.90f};
    Color bubble{0.75f, 0.92f, 1.0f, 0.22f};
    Color bubbleRim{0.92f, 0.98f, 1.0f, 0.75f};
    Color slide{1.0f, 0.86f, 0.45f, 1};

    // The interface: panels, texts, the moves counter's warning colours.
    Color panel{0.16f, 0.11f, 0.32f, 0.78f};
    Color panelEdge{1.0f, 0.86f, 0.98f, 0.55f};
    Color text{1.0f, 0.98f, 0.94f, 1};
    Color textShadow{0.08f, 0.04f, 0.16f, 0.6f};
    Color movesLow{1.0f, 0.78f, 0.30f, 1};
    Color movesCritical{1.0f, 0.36f, 0.36f, 1};
    Color correct{0.55f, 1.0f, 0.65f, 1};
    Color wrong{1.0f, 0.35f, 0.40f, 1};
    Color gold{1.0f, 0.84f, 0.36f, 1};

    // The girl and her flowers.
    Color skin{1.0f, 0.86f, 0.78f, 1};
    Color hair{0.36f, 0.22f, 0.44f, 1};
    Color dress{0.98f, 0.78f, 0.88f, 1};
    Color blanket{0.55f, 0.47f, 0.86f, 1};
    Color horn{0.96f, 0.90f, 0.80f, 1};
    Color petalCentre{1.0f, 0.90f, 0.40f, 1};
    Color leaf{0.45f, 0.80f, 0.52f, 1};
    Color statueStone{0.80f, 0.76f, 0.88f, 1};

    // Sizes.
    float seedRadius = 0.42f;  // fraction of a cell's size
    float cellCorner = 0.22f;  // fraction of a cell's size
    float lineWidth = 0.16f;
    float bobHeight = 0.025f;  // fraction of a cell's size the idle seeds bob by
    float blinkEvery = 3.5f;   // seconds between blinks, about
    float counterText = 0.62f;
    float statueCountText = 0.34f;
    int movesLowAt = 5;  // the counter turns to movesLow at this many moves or fewer
    int movesCriticalAt = 2;

    static const ArtStyle& Get();
    // Reads the file again (after the data folder changed, and in tests).
    static void Reload();
    // Parses a style text over `into`; false with `error` naming the fault.
    static bool Parse(std::string_view text, ArtStyle& into, std::string& error);
};
