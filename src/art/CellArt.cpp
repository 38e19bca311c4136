/*
 * Paints the board in two passes that share the work of the cell tiles. BoardArt goes first with a
 * lower order in the same layer: it lists the visible cells, and when none has moved since its
 * last draw it paints all back plates and resting tiles as one kept picture. Each CellArt then
 * works out its pose and draws its face on top, asking BoardArt whether its tile is already there.
 * When the cells move, BoardArt paints bare plates and each CellArt draws its own tile. The frame
 * number stored by BoardArt ties that answer to the current frame.
 */
#include "art/CellArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/SeedArt.h"
#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

// The one state a view shows, by what its visuals say (the board may show two for a moment).
int ShownState(const XBackground& view) {
    // The first match wins, so a view showing both Normal and Glass_02 counts as Glass_02. Normal
    // comes last because the others replace or cover it.
    static const int kPriority[] = {XManager::Block,      XManager::Glass_03,   XManager::Glass_02,
                                    XManager::Glass_01,   XManager::Slide_Left, XManager::Slide_Right,
                                    XManager::Rotation_0, XManager::Bubble,     XManager::Normal};
    for (int state : kPriority) {
        if (view.IsStateShown(state)) return state;
    }
    return XManager::Empty;
}

// Tiles and stones are kept as pictures one unit wide.
void DrawKeptUnit(Canvas& canvas, std::uint64_t key, float size, void (*paint)(Canvas&, const ArtStyle&)) {
    // Scaling outside the kept picture leaves the size out of the key, so one picture serves every
    // cell size. The box reaches 0.02 beyond the unit square to leave room for edges.
    canvas.PushTransform(Matrix2D::Scale({size, size}));
    canvas.DrawKept(key, {-0.52f, -0.52f}, {0.52f, 0.52f}, [paint](Canvas& c) { paint(c, ArtStyle::Get()); });
    canvas.PopTransform();
}

// Paints in a unit square centred on the origin. Both the kept single tile and the whole-board
// picture come through here, so a cell looks the same whichever of them drew it.
void PaintTile(Canvas& canvas, bool outlined, const ArtStyle& style) {
    const float size = 1;
    const float corner = style.cellCorner * size;
    canvas.FillRoundedRect({0, 0}, {size, size}, corner, style.cellFill);
    // A soft lighter top half, as if lit from above.
    canvas.FillRoundedRect({0, size * 0.2f}, {size * 0.86f, size * 0.46f}, corner * 0.8f, {1, 1, 1, 0.05f});
    if (outlined)
        canvas.StrokeRoundedRect({0, 0}, {size * 0.97f, size * 0.97f}, corner, size * 0.035f, style.cellOutline);
}

// The painter is a plain function pointer and can't capture the flag, so each variant has its own
// lambda. They need separate keys too, or one look would be reused for the other.
void DrawTile(Canvas& canvas, float size, bool outlined, const ArtStyle&) {
    if (outlined) {
        DrawKeptUnit(canvas, 0x711e1, size, [](Canvas& c, const ArtStyle& s) { PaintTile(c, true, s); });
    } else {
        DrawKeptUnit(canvas, 0x711e0, size, [](Canvas& c, const ArtStyle& s) { PaintTile(c, false, s); });
    }
}

// The dark base reaches down to -0.515 and the face above it only to -0.41, which leaves a dark
// lip of about a tenth of a unit along the bottom. The base ends just inside the 0.52 box of the
// kept picture, so there is little room to lower it.
void PaintStone(Canvas& canvas, const ArtStyle& style) {
    const float size = 1;
    const float corner = style.cellCorner * size * 0.8f;
    canvas.FillRoundedRect({0, -size * 0.03f}, {size, size * 0.97f}, corner, style.stoneDark);
    canvas.FillRoundedRect({0, size * 0.03f}, {size * 0.92f, size * 0.88f}, corner * 0.8f, style.stone);
    canvas.FillRoundedRect({-size * 0.04f, size * 0.1f}, {size * 0.7f, size * 0.55f}, corner * 0.7f,
                           Lighter(style.stone, 0.12f));
    // Pebbles and a crack, for the look of a hewn block.
    canvas.FillEllipse({size * 0.22f, -size * 0.24f}, {size * 0.09f, size * 0.06f}, Darker(style.stone, 0.2f));
    canvas.FillEllipse({-size * 0.26f, -size * 0.18f}, {size * 0.06f, size * 0.045f}, Darker(style.stone, 0.18f));
    canvas.FillEllipse({-size * 0.2f, size * 0.26f}, {size * 0.1f, size * 0.05f}, Lighter(style.stone, 0.3f), 15);
    const Vec2 crack[4] = {
        {size * 0.36f, size * 0.3f}, {size * 0.18f, size * 0.12f}, {size * 0.24f, 0}, {size * 0.06f, -size * 0.1f}};
    canvas.StrokePolyline(crack, size * 0.03f, Darker(style.stone, 0.35f));
}

void DrawStone(Canvas& canvas, float size, const ArtStyle&) { DrawKeptUnit(canvas, 0x570e, size, PaintStone); }

// Painted directly instead of being kept, since the arrow's place changes with time and its colour
// with the flash.
void DrawSlide(Canvas& canvas, float size, bool left, float time, float flash, const ArtStyle& style) {
    const float corner = style.cellCorner * size;
    const Color base = Mix(style.slide, style.cellFill, 0.55f);
    canvas.FillRoundedRect({0, 0}, {size, size}, corner, WithAlpha(base, 0.55f));
    canvas.StrokeRoundedRect({0, 0}, {size * 0.97f, size * 0.97f}, corner, size * 0.04f, Faded(style.slide, 0.8f));
    // A chute falling to its side, and an arrow along it that drifts that way.
    const float side = left ? -1.0f : 1.0f;
    // Multiplying x by the side mirrors the band: its upper edge falls from 0.1 to -0.3 of the
    // size towards that side, and its lower edge runs 0.14 beneath.
    const Vec2 chute[4] = {{-side * size * 0.42f, size * 0.1f},
                           {side * size * 0.42f, -size * 0.3f},
                           {side * size * 0.42f, -size * 0.44f},
                           {-side * size * 0.42f, -size * 0.04f}};
    canvas.FillPolygon(chute, Faded(style.slide, 0.35f));
    // A sawtooth from 0 to 1 in about 1.7 seconds. It carries the arrow from 0.08 of the size
    // behind its middle to 0.08 ahead, then starts over.
    const float drift = std::fmod(time * 0.6f, 1.0f);
    // The arrow is built pointing right and turned before it is moved. 205 is 180 + 25, so the
    // left arrow falls as steeply as the right one at -25.
    canvas.PushTransform(Matrix2D::Translate({side * size * (drift - 0.5f) * 0.16f, size * 0.12f}) *
                         Matrix2D::Rotate(left ? 205.0f : -25.0f));
    const float a = size * 0.28f;
    const Vec2 arrow[7] = {{-a, a * 0.22f},        {a * 0.2f, a * 0.22f},  {a * 0.2f, a * 0.55f}, {a, 0},
                           {a * 0.2f, -a * 0.55f}, {a * 0.2f, -a * 0.22f}, {-a, -a * 0.22f}};
    canvas.FillPolygon(arrow, Lighter(style.slide, flash * 0.6f));
    canvas.StrokePolygon(arrow, size * 0.025f, Darker(style.slide, 0.35f));
    canvas.PopTransform();
}

void DrawSwirl(Canvas& canvas, float size, float time, bool tile, const ArtStyle& style) {
    if (tile) DrawTile(canvas, size, true, style);
    // A full turn takes 9 seconds, but the two arms are half a turn apart, so the figure repeats
    // every 4.5.
    canvas.PushTransform(Matrix2D::Rotate(-time * 40.0f));
    for (int arm = 0; arm < 2; ++arm) {
        Vec2 arc[9];
        for (int i = 0; i < 9; ++i) {
            // Each arm covers 0.7 of a half circle, 126 degrees, which leaves gaps of 54 degrees
            // between the arms.
            const float a = (static_cast<float>(arm) + static_cast<float>(i) / 8.0f * 0.7f) * kPi;
            arc[i] = {std::cos(a) * size * 0.28f, std::sin(a) * size * 0.28f};
        }
        canvas.StrokePolyline(arc, size * 0.05f, Faded(style.slide, 0.8f));
    }
    canvas.PopTransform();
}

// The opacity a comes from the view's outline and scales every part. Breathing moves the border
// and chevron between half and full strength, while the faint fill stays steady.
void DrawHighlight(Canvas& canvas, float size, float a, bool empty, float time, const ArtStyle& style) {
    if (!(a > 0.01f)) return;
    const float corner = style.cellCorner * size;
    const float breathe = 0.75f + 0.25f * std::sin(time * 4.0f);
    canvas.FillRoundedRect({0, 0}, {size * 1.06f, size * 1.06f}, corner * 1.1f, Faded(style.cellHighlight, 0.10f * a));
    canvas.StrokeRoundedRect({0, 0}, {size * 1.02f, size * 1.02f}, corner, size * 0.06f,
                             Faded(style.cellHighlight, 0.9f * a * breathe));
    if (!empty) return;
    // A small falling chevron where the next seed will land.
    const float y = size * (0.12f - 0.12f * std::fmod(time * 1.2f, 1.0f));
    // The chevron's height has just gone from 0.12 of the size down to 0, a fall repeated every
    // 0.83 seconds.
    const float w = size * 0.16f;
    const Vec2 chevron[3] = {{-w, y + w * 0.6f}, {0, y - w * 0.2f}, {w, y + w * 0.6f}};
    canvas.StrokePolyline(chevron, size * 0.06f, Faded(style.cellHighlight, 0.7f * a * breathe));
}

// How a view's animation moves and lights it now.
struct CellPose {
    // The defaults are the pose of a cell at rest, and RestingTile compares against these exact
    // values.
    float scale = 1, alpha = 1, flash = 0, turn = 0;
};

// The first matching state sets the pose, and fields it leaves alone keep their resting values. A
// state not named here therefore draws the cell plainly.
CellPose PoseOf(const platform::Animator* anim, float time) {
    const float t = StateProgress(anim, 0);
    CellPose pose;
    // The names are references into pose, so assigning to them fills the returned value.
    auto& [scale, alpha, flash, turn] = pose;

    if (InState(anim, "Intro")) {
        // The curve overshoots, so the cell grows slightly past full size before settling. The
        // floor at zero keeps a negative scale from mirroring it, and the fade below is complete
        // after a third of the state.
        scale = std::max(0.0f, OutBack(t));
        alpha = platform::Clamp01(t * 3);
    } else if (InState(anim, "Outro")) {
        // InBack dips below zero at first, so the cell swells a little before it shrinks.
        scale = 1 - Ease(static_cast<int>(platform::Ease::InBack), t);
        alpha = 1 - t;
    } else if (InState(anim, "HideNoInteraction")) {
        scale = 1 - 0.3f * t;
        alpha = 1 - t;
        turn = 12 * t;
    } else if (InState(anim, "Clicked")) {
        scale = 1 - 0.12f * Pulse(t);
        flash = Pulse(t) * 0.5f;
    } else if (InState(anim, "Pop") || InState(anim, "IcePop")) {
        scale = 1 + 0.08f * Pulse(t);
        flash = 1 - t;
    } else if (InState(anim, "Slide")) {
        flash = Pulse(t);
    } else if (InState(anim, "XBackgroundAnim")) {
        flash = 0.6f * Pulse(t);
    } else if (InState(anim, "Rewarding")) {
        // Driven by the clock instead of the state's progress, so it keeps blinking, about 1.6
        // times a second, however long the state lasts.
        flash = 0.5f + 0.5f * std::sin(time * 10.0f);
    }
    return pose;
}

bool Playable(const XBackground& view) { return view.currentMode != XBackground::CellNormalMode::no_interaction; }

// A view without an outline object counts as outlined.
bool Outlined(const XBackground& view) { return view.cellOutline == nullptr || view.cellOutline->activeSelf(); }

// The tile a view at rest shows under everything else of it (0 when none, or when it moves):
// 1 plain, 2 outlined.
int RestingTile(const XBackground& view, float time) {
    // The shared picture holds tiles at full size and full opacity. Unplayable cells are left out
    // because CellArt dims them, and stones and slides because they have no tile beneath.
    const int state = ShownState(view);
    if (state == XManager::Empty || state == XManager::Block || state == XManager::Slide_Left ||
        state == XManager::Slide_Right || !Playable(view)) {
        return 0;
    }
    const CellPose pose = PoseOf(view.animator, time);
    // Exact comparison works because an untouched pose holds these very literals. Flash is not
    // tested: it is a layer CellArt lays over the face, so the tile beneath may stay shared.
    if (pose.scale != 1 || pose.alpha != 1 || pose.turn != 0) return 0;
    // The swirl's tile is outlined whatever the view says, matching what DrawSwirl paints for
    // itself.
    return state == XManager::Rotation_0 || Outlined(view) ? 2 : 1;
}

}  // namespace

// Draws round the local origin and leaves placing, turning and fading to the caller. With
// tileDrawn set, only what lies above the tile is painted; otherwise the tile comes first.
void DrawCellFace(Canvas& canvas, const CellFace& face) {
    const ArtStyle& style = ArtStyle::Get();
    const float size = face.size;
    switch (face.state) {
        case XManager::Empty: break;
        case XManager::Block: DrawStone(canvas, size, style); break;
        case XManager::Slide_Left:
        case XManager::Slide_Right:
            DrawSlide(canvas, size, face.state == XManager::Slide_Left, face.time, face.flash, style);
            break;
        case XManager::Rotation_0: DrawSwirl(canvas, size, face.time, !face.tileDrawn, style); break;
        case XManager::Glass_01:
        case XManager::Glass_02:
        case XManager::Glass_03:
            if (!face.tileDrawn) DrawTile(canvas, size, face.outlined, style);
            // The pane goes between tile and ice and leaves a rim of tile, 0.05 of the size, on
            // each side.
            canvas.FillRoundedRect({0, 0}, {size * 0.9f, size * 0.9f}, style.cellCorner * size,
                                   Faded(style.glass, 0.5f));
            // A seed frozen here draws the ice over itself; glass alone draws it here.
            if (!face.seedInIce) DrawIceBlock(canvas, {0, 0}, size * 0.98f, CracksForGlass(face.state), 1, 0.3f);
            break;
        default:
            if (!face.tileDrawn) DrawTile(canvas, size, face.outlined, style);
            if (face.state == XManager::Bubble || face.bubble) {
                DrawBubble(canvas, {0, 0}, size * 0.44f, 0.04f * std::sin(AmbientTime(face.time) * 2.5f + size), 0.9f);
            }
            break;
    }
}

CellArt::CellArt() { sortingLayer = kLayerCells; }

// Looked up once on the same object; without an XBackground there, Draw paints nothing.
void CellArt::Awake() { view_ = gameObject()->GetComponent<XBackground>(); }

void CellArt::Draw(platform::Canvas& canvas) {
    const XBackground* view = view_;
    if (view == nullptr || view->gridCell == nullptr) return;
    const platform::Animator* anim = view->animator;
    if (InState(anim, "Hidden") || InState(anim, "Gone")) return;
    const ArtStyle& style = ArtStyle::Get();
    const float size = BoardTunables::Get().cellSize;
    const float time = static_cast<float>(world().clock().time);
    const auto [scale, alpha, flash, turn] = PoseOf(anim, time);
    // Stops before anything is pushed, so this return leaves no push unmatched. It covers the
    // first instant of an intro, when the scale is still about zero.
    if (!(alpha > 0.01f) || !(scale > 0.01f)) return;

    const int state = ShownState(*view);
    const bool playable = Playable(*view);
    // An unplayable cell is dimmed on top of its animated fade: halfway through an outro it shows
    // at 0.5 * 0.55 = 0.275.
    canvas.PushAlpha(alpha * (playable ? 1.0f : 0.55f));
    canvas.PushTransform(Matrix2D::Rotate(turn) * Matrix2D::Scale({scale, scale}));
    const X* seed = view->gridCell->_X_;
    // Searched for until found, then remembered. While there is none, tileDrawn stays false and
    // the cell paints its own tile.
    if (boardArt_ == nullptr) boardArt_ = world().FindObjectOfType<BoardArt>();
    const bool tileDrawn = boardArt_ != nullptr && boardArt_->DrewTile(view);
    DrawCellFace(canvas, {state, size, time, flash, Outlined(*view), seed != nullptr && seed->inIce, view->hasBubble,
                          tileDrawn});
    // Lies over the whole face, so stones and slides light up as well. At full flash it adds the
    // highlight colour at 0.35 of its strength.
    if (flash > 0 && state != XManager::Empty) {
        canvas.FillRoundedRect({0, 0}, {size, size}, style.cellCorner * size,
                               Faded(style.cellHighlight, 0.35f * flash));
    }
    // A missing seed also asks for the falling chevron. Stones and unplayable cells get no
    // highlight even when their outline has some opacity.
    if (playable && state != XManager::Empty && state != XManager::Block) {
        DrawHighlight(canvas, size, view->OutlineAlpha(), seed == nullptr, AmbientTime(world()), style);
    }
    // Undone in the reverse order of the pushes above.
    canvas.PopTransform();
    canvas.PopAlpha();
}

BoardArt::BoardArt() {
    sortingLayer = kLayerCells;
    orderInLayer = -10;
}

// The frame test rejects an answer left from an earlier frame, when tiles were in the picture but
// this frame's plates went alone. A view with tile 0 also gets false and so paints its own.
bool BoardArt::DrewTile(const XBackground* view) const {
    if (tiledFrame_ != world().clock().frameCount) return false;
    return std::any_of(plates_.begin(), plates_.end(), [view](const Plate& p) { return p.view == view && p.tile; });
}

// Needs board to be set, which Draw checks first. The list is rebuilt on each draw and borrows the
// view pointers without owning them; hidden and empty cells get no plate at all.
void BoardArt::GatherPlates() {
    plates_.clear();
    const float time = static_cast<float>(world().clock().time);
    for (const GridCell* cell : board->gridCell) {
        if (cell == nullptr || cell->backgroundScript == nullptr || cell->background == nullptr) continue;
        const XBackground& view = *cell->backgroundScript;
        if (InState(view.animator, "Hidden") || InState(view.animator, "Gone")) continue;
        if (ShownState(view) == XManager::Empty) continue;
        const platform::Vec3 at = cell->background->position();
        plates_.push_back({&view, {at.x, at.y}, RestingTile(view, time)});
    }
}

void BoardArt::Draw(platform::Canvas& canvas) {
    if (board == nullptr) board = world().FindObjectOfType<XManager>(true);
    if (board == nullptr) return;
    GatherPlates();
    // Cells on the move would make a new picture every frame: then each plate goes alone.
    std::vector<Vec2> places;
    places.reserve(plates_.size());
    for (const Plate& plate : plates_) places.push_back(plate.at);
    // Positions must match exactly, and so must their number, so a plate that appears or goes also
    // counts as movement. A changed tile does not: the picture's key takes care of that.
    const bool still = places == lastPlaces_;
    lastPlaces_ = std::move(places);
    // Plates hold world positions, so this object's own transform must not apply.
    canvas.PushWorldSpace();
    // The empty case must not get through, since DrawOnePicture reads the first plate.
    if (still && !plates_.empty()) {
        DrawOnePicture(canvas);
        // Set in this branch alone: after DrawEachPlate no tile exists yet, and DrewTile must say
        // so.
        tiledFrame_ = world().clock().frameCount;
    } else {
        DrawEachPlate(canvas);
    }
    canvas.PopTransform();
}

namespace {

// The distance between the centres of neighbouring cells.
float Pitch() {
    const BoardTunables& tunables = BoardTunables::Get();
    return tunables.cellSize + tunables.cellSpacing;
}

void PaintPlate(Canvas& canvas, Vec2 at) {
    const float pitch = Pitch();
    // The extra 0.002 makes neighbouring plates overlap slightly, so no hairline of background
    // shows between them.
    canvas.FillRoundedRect(at, {pitch + 0.002f, pitch + 0.002f}, 0.05f, ArtStyle::Get().boardBack);
}

}  // namespace

// Leaves the tiles to CellArt. Every plate looks the same about its own centre, so one key serves
// them all and moving a plate changes just the translation.
void BoardArt::DrawEachPlate(platform::Canvas& canvas) const {
    const float pitch = Pitch();
    for (const Plate& plate : plates_) {
        canvas.PushTransform(Matrix2D::Translate(plate.at));
        canvas.DrawKept(0xbac4, {-pitch * 0.52f, -pitch * 0.52f}, {pitch * 0.52f, pitch * 0.52f}, [](Canvas& c) {
            PaintPlate(c, {0, 0});
        });
        canvas.PopTransform();
    }
}

// Measures everything from the first plate, so a board moved as a whole gives the same key again
// and its picture can be reused once it stands still.
void BoardArt::DrawOnePicture(platform::Canvas& canvas) const {
    const float reach = Pitch() * 0.52f;
    const Vec2 origin = plates_.front().at;
    // Starting at zero is right because the first plate is itself the origin; the loop then widens
    // the box to the outermost centres.
    Vec2 lo{0, 0}, hi{0, 0};
    platform::PictureKey key(0xb0a4d);
    for (const Plate& plate : plates_) {
        const Vec2 at = plate.at - origin;
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
        // Rounded to thousandths, so an offset of 1.2 enters as 1200 and tiny float differences
        // don't ask for a new picture.
        key.AddInt(static_cast<int>(std::lround(at.x * 1000))).AddInt(static_cast<int>(std::lround(at.y * 1000)));
        // Without the tile in the key, a cell that starts to move or changes its outline would
        // still show the old picture.
        key.AddInt(plate.tile);
    }
    const float size = BoardTunables::Get().cellSize;
    canvas.PushTransform(Matrix2D::Translate(origin));
    // Lo and hi bound plate centres, so the box is widened by just over half a pitch to take in
    // the outer plates whole.
    canvas.DrawKept(key.value(), lo - Vec2{reach, reach}, hi + Vec2{reach, reach}, [&](Canvas& c) {
        // All plates go before the first tile, so a later plate can't cover the edge of a
        // neighbour's tile.
        for (const Plate& plate : plates_) PaintPlate(c, plate.at - origin);
        for (const Plate& plate : plates_) {
            if (plate.tile == 0) continue;
            // PaintTile works in a unit square, so it is scaled to the cell size here, as
            // DrawKeptUnit does for a tile drawn alone.
            c.PushTransform(Matrix2D::Translate(plate.at - origin) * Matrix2D::Scale({size, size}));
            PaintTile(c, plate.tile == 2, ArtStyle::Get());
            c.PopTransform();
        }
    });
    canvas.PopTransform();
}

}  // namespace art
