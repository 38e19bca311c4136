/*
 * Draws the editor's board cells, palette seeds, sky and board plate. Cells and swatches are laid
 * out in a unit square about the origin, and a transform pushed first moves and scales it, so
 * their offsets and line widths are fractions of a cell. Both share DrawSeed.
 */
#include "art/EditorArt.h"

#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/CellArt.h"
#include "art/SeedArt.h"
#include "board/XManager.h"

namespace art {

using platform::Matrix2D;

namespace {

// `colour` indexes the palette unchecked, so callers must rule out -1 first. The seed is drawn at
// the origin, inside the caller's transform.
void DrawSeed(Canvas& canvas, int colour, bool frozen) {
    const ArtStyle& style = ArtStyle::Get();
    CreatureLook look;
    look.body = style.seed[static_cast<std::size_t>(colour)];
    look.radius = style.seedRadius;
    if (frozen) {
        // Asleep in the ice, as the round shows a seed in glass.
        look.body = Mix(look.body, style.glass, 0.3f);
        look.eyeOpen = 0;
        look.smile = 0.2f;
    }
    DrawCreature(canvas, {0, 0}, look);
}

}  // namespace

// Layers go from back to front: face, seed, ice or bubble, segment mark, hover rim. An empty cell
// does not return early, so it can still show its segment and hover marks.
void DrawEditorCell(Canvas& canvas, Vec2 centre, float size, const EditorCell& cell, float time) {
    const ArtStyle& style = ArtStyle::Get();
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({size, size}));
    const bool glass = XManager::IsIceBlock(cell.state);
    if (cell.state == XManager::Empty) {
        // No cell at all: only a faint dashed rim, so the hole can still be clicked.
        canvas.StrokeRoundedRect({0, 0}, {0.9f, 0.9f}, style.cellCorner, 0.02f, Faded(style.cellOutline, 0.5f));
    }
    DrawCellFace(canvas, {cell.state, 0.96f, time, 0, true, glass && cell.seed >= 0, false});
    if (cell.seed >= 0) {
        DrawSeed(canvas, cell.seed, glass);
        // Ice and bubble are painted over the seed, and only when there is one.
        if (glass) DrawIceBlock(canvas, {0, 0}, 0.94f, CracksForGlass(cell.state), 1, 0.3f);
        if (cell.state == XManager::Bubble) DrawBubble(canvas, {0, 0}, 0.47f, 0.04f * std::sin(time * 2.5f), 1);
    }
    if (cell.segment > 0) {
        // A gold rim for a segment cell; the cell that opens its segment also gets a key dot.
        canvas.StrokeRoundedRect({0, 0}, {0.9f, 0.9f}, style.cellCorner, 0.07f, Faded(style.gold, 0.9f));
        if (cell.segment == 2) canvas.FillCircle({0.32f, 0.32f}, 0.09f, style.gold);
    }
    if (cell.hover) {
        canvas.StrokeRoundedRect({0, 0}, {1.0f, 1.0f}, style.cellCorner, 0.05f, Faded(style.cellHighlight, 0.85f));
    }
    canvas.PopTransform();
}

void DrawSeedSwatch(Canvas& canvas, Vec2 centre, float size, int colour) {
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({size, size}));
    DrawSeed(canvas, colour, false);
    canvas.PopTransform();
}

// The two gradients meet 35% of the way up in the same colour, so no seam shows: from y = 0 to 10
// they join at 3.5.
void DrawEditorSky(Canvas& canvas, Vec2 min, Vec2 max) {
    const ArtStyle& style = ArtStyle::Get();
    const float middle = min.y + (max.y - min.y) * 0.35f;
    FillVerticalGradient(canvas, {min.x, middle}, max, style.skyTop, style.skyMiddle);
    FillVerticalGradient(canvas, min, {max.x, middle}, style.skyMiddle, Darker(style.skyBottom, 0.35f));
}

void DrawBoardPlate(Canvas& canvas, Vec2 centre, Vec2 size, float corner) {
    canvas.FillRoundedRect(centre, size, corner, ArtStyle::Get().boardBack);
}

}  // namespace art
