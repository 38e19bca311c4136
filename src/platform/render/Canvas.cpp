/*
 * Turns shape, line and text calls into screen pixels and hands them to the backend. A shape's
 * points go through the transform on top of the stack into outline_, become triangles in mesh_,
 * and wait there until Flush sends them as one batch. Since outline_, triangles_, colors_ and
 * rawVertices_ are scratch space shared by the shape calls, each shape must reach mesh_ before the
 * next one starts. Texts, kept pictures and opaque fills bypass or switch the batch, so they flush
 * first to keep the drawing order.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/FontLibrary.h"
#include "platform/render/ShapeOutlines.h"
#include "platform/render/Triangulation.h"

namespace platform {

namespace {

// Points closer than this on the screen are one point to the edge builder.
constexpr float kSamePoint = 1e-3f;
// A batch this large goes to the device before it grows further.
constexpr std::size_t kBatchVertices = 1u << 16;
// Kept pictures are made at screen scales in steps of this factor, rounded up, so a picture is
// never stretched and is shrunk by at most this much.
constexpr float kPictureScaleStep = 1.1f;
// Transparent pixels around a kept picture, so its soft edges are not cut off.
constexpr int kPicturePad = 2;
// Limit for either side of a picture made by DrawKept, padding included; a larger one is painted
// directly each time.
constexpr int kLargestPicture = 1024;

// The area of triangle abc inside the rectangle [0, size]: the triangle clipped edge by edge.
double ClippedArea(Vec2 a, Vec2 b, Vec2 c, Vec2 size) {
    std::vector<Vec2> poly{a, b, c}, next;
    // One pass cuts the polygon along one line: corners inside stay, and an edge that changes side
    // adds its crossing point. For (-10,0), (10,0), (10,20) cut at x = 0 the result is (0,0),
    // (10,0), (10,20), (0,10), so the area falls from 200 to 150.
    auto clip = [&](auto inside, auto cross) {
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
            const bool pIn = inside(p), qIn = inside(q);
            if (pIn) next.push_back(p);
            if (pIn != qIn) next.push_back(cross(p, q));
        }
        poly.swap(next);
    };
    // The division cannot be by zero here: a crossing is asked for when one end is inside and the
    // other is not, so their x values differ. The same holds for y in atY.
    auto atX = [](float x) {
        return [x](Vec2 p, Vec2 q) { return Vec2{x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x)}; };
    };
    auto atY = [](float y) {
        return [y](Vec2 p, Vec2 q) { return Vec2{p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y}; };
    };
    clip([](Vec2 p) { return p.x >= 0; }, atX(0));
    clip([&](Vec2 p) { return p.x <= size.x; }, atX(size.x));
    clip([](Vec2 p) { return p.y >= 0; }, atY(0));
    clip([&](Vec2 p) { return p.y <= size.y; }, atY(size.y));
    // A triangle wholly off the screen loses its corners in the passes and counts as 0. The sign
    // of the area depends on the winding, hence the absolute value.
    return poly.size() < 3 ? 0.0 : std::fabs(static_cast<double>(SignedArea(poly)));
}

}  // namespace

// The corners must run around the quad, as the two triangles counted here share the diagonal from
// corner 0 to corner 2. The quad is built for CountFill alone; the backend gets the picture
// itself.
void Canvas::SendPicture(const PictureDraw& picture) {
    backend_->DrawPicture(picture);
    const Vertex quad[4] = {
        {picture.corners[0], {}}, {picture.corners[1], {}}, {picture.corners[2], {}}, {picture.corners[3], {}}};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    CountFill(quad, kQuad);
    ++stats_.shapes;
    ++stats_.batches;
    stats_.triangles += 2;
}

void Canvas::CountFill(std::span<const Vertex> corners, std::span<const int> indices) {
    if (!countingFill_) return;
    const Vec2 screen = backend_->ScreenSize();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = corners[static_cast<std::size_t>(indices[i])].position;
        const Vec2 b = corners[static_cast<std::size_t>(indices[i + 1])].position;
        const Vec2 c = corners[static_cast<std::size_t>(indices[i + 2])].position;
        // A triangle wholly on the screen needs just half a cross product, which spares the
        // clipping and its vectors for the common case.
        const bool inside = std::min({a.x, b.x, c.x}) >= 0 && std::min({a.y, b.y, c.y}) >= 0 &&
                            std::max({a.x, b.x, c.x}) <= screen.x && std::max({a.y, b.y, c.y}) <= screen.y;
        stats_.pixelsFilled += inside
                                   ? std::fabs(0.5 * static_cast<double>((b - a).x * (c - a).y - (b - a).y * (c - a).x))
                                   : ClippedArea(a, b, c, screen);
    }
}

// Triangles left from an unfinished frame are dropped, not drawn. Both stacks restart with one
// entry, which toScreen() and alpha() rely on; picturesMade_ runs on across frames.
void Canvas::BeginFrame(Color clear) {
    stats_ = {};
    mesh_.Clear();
    transforms_.assign(1, Matrix2D{});
    alphas_.assign(1, 1.0f);
    backend_->BeginFrame(clear);
}

void Canvas::EndFrame() {
    Flush();
    backend_->EndFrame();
}

// Triangles already gathered stay in mesh_, so neighbouring drawables can share a batch: their
// points are in screen pixels and no longer depend on the stacks replaced here. view_ is kept
// apart for PushWorldSpace.
void Canvas::BeginDrawable(const Matrix2D& worldToScreen, const Matrix2D& objectToWorld, float alpha) {
    view_ = worldToScreen;
    transforms_.assign(1, worldToScreen * objectToWorld);
    alphas_.assign(1, alpha);
    ++stats_.drawables;
}

// The pushed transform acts on points first and the current one after it, so it is given in the
// units of the current one.
void Canvas::PushTransform(const Matrix2D& transform) { transforms_.push_back(toScreen() * transform); }
void Canvas::PushWorldSpace() { transforms_.push_back(view_); }
void Canvas::PopTransform() {
    // The bottom entry stays even after a pop too many, because toScreen() reads the last entry
    // without checking.
    if (transforms_.size() > 1) transforms_.pop_back();
}

// Each entry holds the whole product so far: pushing 0.5 and then 0.5 under an alpha of 1 leaves
// 0.25 on top, and one pop restores 0.5.
void Canvas::PushAlpha(float alpha) { alphas_.push_back(this->alpha() * Clamp01(alpha)); }
void Canvas::PopAlpha() {
    if (alphas_.size() > 1) alphas_.pop_back();
}

// An empty mesh returns early, so flushing often adds no empty batches to the stats. The counts
// are taken before Clear, since they read the mesh's own vertices and indices.
void Canvas::Flush() {
    if (mesh_.empty()) return;
    if (opaque_) {
        backend_->DrawOpaqueGeometry(mesh_.vertices(), mesh_.indices());
    } else {
        backend_->DrawGeometry(mesh_.vertices(), mesh_.indices());
    }
    CountFill(mesh_.vertices(), mesh_.indices());
    ++stats_.batches;
    stats_.triangles += static_cast<int>(mesh_.indices().size() / 3);
    mesh_.Clear();
}

// Checked after a shape has been added, so a batch can pass the limit by the size of its last
// shape; a shape is not split.
void Canvas::FlushIfLarge() {
    if (mesh_.vertices().size() >= kBatchVertices) Flush();
}

// Counts before it tests, so headless runs and invisible shapes still show up in the stats.
// Callers put it first in their conditions for that reason: a circle of radius 0 is counted too.
bool Canvas::Begin(Color color) {
    ++stats_.shapes;
    return backend_->DrawsPixels() && color.a * alpha() > 0;
}

void Canvas::TransformToScreen(std::span<const Vec2> points) {
    outline_.clear();
    const Matrix2D& m = toScreen();
    for (Vec2 p : points) outline_.push_back(m.Apply(p));
}

// Expects outline_ in screen pixels. triangles_ is cleared first, so a convex outline goes on with
// an empty list and skips the costlier triangulation.
void Canvas::FillScreenOutline(Color color) {
    RemoveDuplicatePoints(outline_, kSamePoint);
    // A shape with no inside (a flat rectangle, points on a line) shows nothing, not its rim.
    if (outline_.size() < 3 || std::fabs(SignedArea(outline_)) < 1e-3f) return;
    triangles_.clear();
    if (!IsConvex(outline_)) Triangulate(outline_, triangles_);
    mesh_.FillOutline(outline_, triangles_, Faded(color));
    FlushIfLarge();
}

void Canvas::StrokeScreenOutline(float localWidth, Color color) {
    RemoveDuplicatePoints(outline_, kSamePoint);
    if (outline_.empty()) return;
    const Color faded[1] = {Faded(color)};
    // The outline is already in pixels while the width is still in local units: 0.5 wide at 100
    // pixels per unit gives 50. The first flag closes the line.
    mesh_.StrokePolyline(outline_, faded, localWidth * PixelScale(), true, false);
    FlushIfLarge();
}

void Canvas::FillCircle(Vec2 center, float radius, Color color) {
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (!Begin(color) || !(radius > 0)) return;
    outline_.clear();
    AppendEllipse(outline_, toScreen(), center, {radius, radius});
    FillScreenOutline(color);
}

void Canvas::FillCircleGradient(Vec2 center, float radius, Color centerColor, Color edgeColor) {
    // The stronger of the two alphas decides, so a glow that fades from a visible centre to a
    // transparent edge is still drawn.
    if (!Begin({0, 0, 0, std::max(centerColor.a, edgeColor.a)}) || !(radius > 0)) return;
    outline_.clear();
    AppendEllipse(outline_, toScreen(), center, {radius, radius});
    RemoveDuplicatePoints(outline_, kSamePoint);
    if (outline_.size() < 3) return;
    mesh_.FillRadial(toScreen().Apply(center), outline_, Faded(centerColor), Faded(edgeColor));
    FlushIfLarge();
}

void Canvas::FillEllipse(Vec2 center, Vec2 radii, Color color, float rotationDegrees) {
    if (!Begin(color) || !(radii.x > 0) || !(radii.y > 0)) return;
    outline_.clear();
    // The ellipse is built around the origin and the extra transform turns it and then moves it to
    // its centre, so it rotates about its own middle.
    AppendEllipse(outline_, toScreen() * Matrix2D::TRS(center, rotationDegrees, {1, 1}), {}, radii);
    FillScreenOutline(color);
}

void Canvas::FillRoundedRect(Vec2 center, Vec2 size, float cornerRadius, Color color) {
    if (!Begin(color)) return;
    outline_.clear();
    AppendRoundedRect(outline_, toScreen(), center, size, cornerRadius);
    FillScreenOutline(color);
}

void Canvas::FillPolygon(std::span<const Vec2> points, Color color) {
    if (!Begin(color) || points.size() < 3) return;
    TransformToScreen(points);
    FillScreenOutline(color);
}

void Canvas::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    // No Begin here: StrokeEllipse calls it, and a second call would count the circle twice.
    StrokeEllipse(center, {radius, radius}, width, color);
}

void Canvas::StrokeEllipse(Vec2 center, Vec2 radii, float width, Color color, float rotationDegrees) {
    if (!Begin(color) || !(width > 0)) return;
    outline_.clear();
    AppendEllipse(outline_, toScreen() * Matrix2D::TRS(center, rotationDegrees, {1, 1}), {}, radii);
    StrokeScreenOutline(width, color);
}

void Canvas::StrokeRoundedRect(Vec2 center, Vec2 size, float cornerRadius, float width, Color color) {
    if (!Begin(color) || !(width > 0)) return;
    outline_.clear();
    AppendRoundedRect(outline_, toScreen(), center, size, cornerRadius);
    StrokeScreenOutline(width, color);
}

void Canvas::StrokePolygon(std::span<const Vec2> points, float width, Color color) {
    if (!Begin(color) || points.size() < 2 || !(width > 0)) return;
    TransformToScreen(points);
    StrokeScreenOutline(width, color);
}

void Canvas::StrokePolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    const Color single[1] = {color};
    StrokePolyline(points, width, single, closed);
}

void Canvas::StrokePolyline(std::span<const Vec2> points, float width, std::span<const Color> colors, bool closed) {
    if (colors.empty()) return;
    float strongest = 0;
    for (const Color& c : colors) strongest = std::max(strongest, c.a);
    if (!Begin({0, 0, 0, strongest}) || points.empty() || !(width > 0)) return;
    // Near-equal points are not merged here, unlike in the other strokes, because colors_ is
    // matched to outline_ by index.
    TransformToScreen(points);
    colors_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A short colour list repeats its last entry: two colours over four points are read as 0,
        // 1, 1, 1.
        colors_.push_back(Faded(colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)]));
    }
    mesh_.StrokePolyline(outline_, colors_, width * PixelScale(), closed);
    FlushIfLarge();
}

void Canvas::FillTriangles(std::span<const Vec2> positions, std::span<const Color> colors,
                           std::span<const int> indices) {
    if (!Begin({0, 0, 0, 1}) || positions.empty() || colors.empty()) return;
    rawVertices_.clear();
    const Matrix2D& m = toScreen();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Color c = colors[colors.size() == 1 ? 0 : std::min(i, colors.size() - 1)];
        rawVertices_.push_back({m.Apply(positions[i]), Faded(c)});
    }
    if (indices.empty()) {
        triangles_.clear();
        // Positions that do not fill a triple are left out: seven of them give 0, 1, 2 and 3, 4,
        // 5.
        for (int i = 0; i + 2 < static_cast<int>(positions.size()); i += 3)
            triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
        // The span now points into triangles_, which must stay unchanged until AddTriangles has
        // read it.
        indices = triangles_;
    }
    mesh_.AddTriangles(rawVertices_, indices);
    FlushIfLarge();
}

void Canvas::DrawText(std::string_view utf8, Vec2 position, float size, Color color, TextAlign align, Font font) {
    ++stats_.texts;
    if (!backend_->DrawsPixels() || utf8.empty() || !(size > 0) || !(color.a * alpha() > 0)) return;
    const Matrix2D& m = toScreen();
    // The image of the up axis sets the text's height, and that of the across axis its angle and
    // relative width. With 50 pixels per unit across and 100 up, a size of 0.2 becomes 20 pixels
    // at an aspect of 0.5.
    const Vec2 up = m.ApplyVector({0, 1});
    const Vec2 across = m.ApplyVector({1, 0});
    const float upLength = up.Length();
    if (!(upLength > 0)) return;
    // Texts go to the device in the order they are drawn: what came before goes first.
    Flush();
    TextDraw text;
    text.utf8 = utf8;
    text.font = font;
    text.pixelSize = size * upLength;
    text.color = Faded(color);
    text.anchor = m.Apply(position);
    text.align = align;
    text.angleDegrees = std::atan2(across.y, across.x) / kDegToRad;
    text.aspect = across.Length() / upLength;
    backend_->DrawText(text);
}

void Canvas::DrawKept(std::uint64_t key, Vec2 min, Vec2 max, FunctionRef<void(Canvas&)> paint) {
    if (!backend_->DrawsPixels() || !backend_->KeepsPictures() || !(alpha() > 0)) {
        paint(*this);
        return;
    }
    const Matrix2D& m = toScreen();
    // The lengths of the two transformed axes; the longer one is taken so the picture has enough
    // pixels in the more stretched direction.
    const float scale = std::max(Vec2{m.a, m.c}.Length(), Vec2{m.b, m.d}.Length());
    const Vec2 extent = max - min;
    if (!(scale > 1e-3f) || !(extent.x > 0) || !(extent.y > 0)) return;
    // The smallest whole power of 1.1 that reaches the scale; the small subtraction keeps a scale
    // lying on a step from slipping to the next through rounding. A scale of 100 gives step 49 and
    // about 106.7, so a drawing 2 units wide takes 214 + 4 = 218 pixels.
    const int step = static_cast<int>(std::ceil(std::log(scale) / std::log(kPictureScaleStep) - 1e-4f));
    const float bakeScale = std::pow(kPictureScaleStep, static_cast<float>(step));
    const int width = static_cast<int>(std::ceil(extent.x * bakeScale)) + 2 * kPicturePad;
    const int height = static_cast<int>(std::ceil(extent.y * bakeScale)) + 2 * kPicturePad;
    if (width > kLargestPicture || height > kLargestPicture) {
        paint(*this);
        return;
    }
    // The step is part of the key, so each size step has its own picture. Rotation and alpha are
    // left out because the copy applies them through its corners and its alpha.
    const std::uint64_t fullKey = PictureKey(key).AddInt(step).value();
    // Picture pixels run from its top left, y downwards, like the screen's.
    const Matrix2D toPicture{bakeScale, 0,          kPicturePad - min.x * bakeScale,
                             0,         -bakeScale, kPicturePad + max.y * bakeScale};
    if (!backend_->HasPicture(fullKey) && !MakePicture(fullKey, width, height, toPicture, paint)) {
        paint(*this);
        return;
    }
    // The picture was painted on a separate canvas, so this canvas's waiting triangles are
    // untouched and go out now, beneath the copy.
    Flush();
    const float pad = static_cast<float>(kPicturePad) / bakeScale;
    const Vec2 lo{min.x - pad, min.y - pad};
    // The right and bottom edges come from the picture's pixel size, not from max and min:
    // rounding up made it slightly larger than the bounds, and using the bounds would squeeze it.
    const Vec2 hi{min.x - pad + static_cast<float>(width) / bakeScale, max.y + pad};
    const Vec2 bottom{lo.x, hi.y - static_cast<float>(height) / bakeScale};
    PictureDraw picture;
    picture.key = fullKey;
    picture.corners[0] = m.Apply({lo.x, hi.y});
    picture.corners[1] = m.Apply({hi.x, hi.y});
    picture.corners[2] = m.Apply({hi.x, bottom.y});
    picture.corners[3] = m.Apply({lo.x, bottom.y});
    picture.alpha = alpha();
    SendPicture(picture);
}

bool Canvas::MakePicture(std::uint64_t key, int width, int height, const Matrix2D& toPicture,
                         FunctionRef<void(Canvas&)> paint) {
    RenderBackend* target = backend_->BeginPicture(width, height);
    if (target == nullptr) return false;
    // A second canvas, made once and reused, keeps the painting away from this one's stacks, mesh
    // and stats. It is pointed at the new target each time.
    if (!pictureCanvas_) pictureCanvas_ = std::make_unique<Canvas>(*target);
    pictureCanvas_->SetBackend(*target);
    pictureCanvas_->stats_ = {};
    // Painted at full alpha, so one picture serves every fading; DrawKept applies the alpha when
    // copying.
    pictureCanvas_->BeginDrawable(toPicture, Matrix2D{}, 1);
    paint(*pictureCanvas_);
    // The last triangles must reach the target before EndPicture closes it under the key.
    pictureCanvas_->Flush();
    backend_->EndPicture(key);
    ++picturesMade_;
    return true;
}

void Canvas::DrawBackdrop(std::uint64_t key, FunctionRef<void(Canvas&)> paint) {
    const Vec2 screen = backend_->ScreenSize();
    const int width = static_cast<int>(std::lround(screen.x)), height = static_cast<int>(std::lround(screen.y));
    if (!(alpha() > 0)) return;
    // A faded backdrop shows what is under it: that is drawn as it comes.
    if (!backend_->DrawsPixels() || !backend_->KeepsPictures() || width <= 0 || height <= 0 || alpha() < 1) {
        paint(*this);
        return;
    }
    const Matrix2D& m = toScreen();
    PictureKey fullKey(key);
    fullKey.AddInt(width).AddInt(height);
    // The exact bits of the transform enter the key, so the slightest camera change makes a new
    // picture.
    for (float v : {m.a, m.b, m.tx, m.c, m.d, m.ty}) fullKey.Add(std::bit_cast<std::uint32_t>(v));
    // The current transform serves unchanged, as the picture has the screen's size and its pixels
    // match the screen's one for one.
    if (!backend_->HasPicture(fullKey.value()) && !MakePicture(fullKey.value(), width, height, m, paint)) {
        paint(*this);
        return;
    }
    Flush();
    PictureDraw picture;
    picture.key = fullKey.value();
    picture.corners[0] = {0, 0};
    picture.corners[1] = {screen.x, 0};
    picture.corners[2] = screen;
    picture.corners[3] = {0, screen.y};
    picture.opaque = true;
    SendPicture(picture);
}

void Canvas::FillOpaque(FunctionRef<void(Canvas&)> paint) {
    if (!(alpha() >= 1)) {
        paint(*this);
        return;
    }
    // What was gathered before must still go out blended, so it leaves before the flag is set. The
    // second Flush sends the opaque triangles before the flag is cleared; batches sent midway
    // through paint are unblended too.
    Flush();
    opaque_ = true;
    paint(*this);
    Flush();
    opaque_ = false;
}

Vec2 Canvas::MeasureText(std::string_view utf8, float size, Font font) {
    constexpr int kReference = 64;
    // Measured at one fixed size and scaled, so a layout does not shift with the zoom: 128 pixels
    // wide at 64 becomes 1 unit at size 0.5.
    const Vec2 pixels = FontLibrary::Shared().Measure(utf8, font, kReference);
    return pixels * (size / static_cast<float>(kReference));
}

}  // namespace platform
