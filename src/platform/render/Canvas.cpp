#include "platform/render/Canvas.h"

#include <algorithm>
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
constexpr int kLargestPicture = 1024;

}  // namespace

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

void Canvas::BeginDrawable(const Matrix2D& worldToScreen, const Matrix2D& objectToWorld, float alpha) {
    view_ = worldToScreen;
    transforms_.assign(1, worldToScreen * objectToWorld);
    alphas_.assign(1, alpha);
    ++stats_.drawables;
}

void Canvas::PushTransform(const Matrix2D& transform) { transforms_.push_back(toScreen() * transform); }
void Canvas::PushWorldSpace() { transforms_.push_back(view_); }
void Canvas::PopTransform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

void Canvas::PushAlpha(float alpha) { alphas_.push_back(this->alpha() * Clamp01(alpha)); }
void Canvas::PopAlpha() {
    if (alphas_.size() > 1) alphas_.pop_back();
}

void Canvas::Flush() {
    if (mesh_.empty()) return;
    backend_->DrawGeometry(mesh_.vertices(), mesh_.indices());
    ++stats_.batches;
    stats_.triangles += static_cast<int>(mesh_.indices().size() / 3);
    mesh_.Clear();
}

void Canvas::FlushIfLarge() {
    if (mesh_.vertices().size() >= kBatchVertices) Flush();
}

bool Canvas::Begin(Color color) {
    ++stats_.shapes;
    return backend_->DrawsPixels() && color.a * alpha() > 0;
}

void Canvas::TransformToScreen(std::span<const Vec2> points) {
    outline_.clear();
    const Matrix2D& m = toScreen();
    for (Vec2 p : points) outline_.push_back(m.Apply(p));
}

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
    mesh_.StrokePolyline(outline_, faded, localWidth * PixelScale(), true, false);
    FlushIfLarge();
}

void Canvas::FillCircle(Vec2 center, float radius, Color color) {
    if (!Begin(color) || !(radius > 0)) return;
    outline_.clear();
    AppendEllipse(outline_, toScreen(), center, {radius, radius});
    FillScreenOutline(color);
}

void Canvas::FillCircleGradient(Vec2 center, float radius, Color centerColor, Color edgeColor) {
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
    TransformToScreen(points);
    colors_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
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
        for (int i = 0; i + 2 < static_cast<int>(positions.size()); i += 3) triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
        indices = triangles_;
    }
    mesh_.AddTriangles(rawVertices_, indices);
    FlushIfLarge();
}

void Canvas::DrawText(std::string_view utf8, Vec2 position, float size, Color color, TextAlign align, Font font) {
    ++stats_.texts;
    if (!backend_->DrawsPixels() || utf8.empty() || !(size > 0) || !(color.a * alpha() > 0)) return;
    const Matrix2D& m = toScreen();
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
    const float scale = std::max(Vec2{m.a, m.c}.Length(), Vec2{m.b, m.d}.Length());
    const Vec2 extent = max - min;
    if (!(scale > 1e-3f) || !(extent.x > 0) || !(extent.y > 0)) return;
    const int step = static_cast<int>(std::ceil(std::log(scale) / std::log(kPictureScaleStep) - 1e-4f));
    const float bakeScale = std::pow(kPictureScaleStep, static_cast<float>(step));
    const int width = static_cast<int>(std::ceil(extent.x * bakeScale)) + 2 * kPicturePad;
    const int height = static_cast<int>(std::ceil(extent.y * bakeScale)) + 2 * kPicturePad;
    if (width > kLargestPicture || height > kLargestPicture) {
        paint(*this);
        return;
    }
    const std::uint64_t fullKey = PictureKey(key).AddInt(step).value();
    if (!backend_->HasPicture(fullKey)) {
        RenderBackend* target = backend_->BeginPicture(width, height);
        if (target == nullptr) {
            paint(*this);
            return;
        }
        if (!pictureCanvas_) pictureCanvas_ = std::make_unique<Canvas>(*target);
        pictureCanvas_->SetBackend(*target);
        // Picture pixels run from its top left, y downwards, like the screen's.
        const Matrix2D toPicture{bakeScale, 0, kPicturePad - min.x * bakeScale,
                                 0, -bakeScale, kPicturePad + max.y * bakeScale};
        pictureCanvas_->stats_ = {};
        pictureCanvas_->BeginDrawable(toPicture, Matrix2D{}, 1);
        paint(*pictureCanvas_);
        pictureCanvas_->Flush();
        backend_->EndPicture(fullKey);
        ++picturesMade_;
    }
    Flush();
    const float pad = static_cast<float>(kPicturePad) / bakeScale;
    const Vec2 lo{min.x - pad, min.y - pad};
    const Vec2 hi{min.x - pad + static_cast<float>(width) / bakeScale, max.y + pad};
    const Vec2 bottom{lo.x, hi.y - static_cast<float>(height) / bakeScale};
    PictureDraw picture;
    picture.key = fullKey;
    picture.corners[0] = m.Apply({lo.x, hi.y});
    picture.corners[1] = m.Apply({hi.x, hi.y});
    picture.corners[2] = m.Apply({hi.x, bottom.y});
    picture.corners[3] = m.Apply({lo.x, bottom.y});
    picture.alpha = alpha();
    backend_->DrawPicture(picture);
    ++stats_.shapes;
    ++stats_.batches;
    stats_.triangles += 2;
}

Vec2 Canvas::MeasureText(std::string_view utf8, float size, Font font) {
    constexpr int kReference = 64;
    const Vec2 pixels = FontLibrary::Shared().Measure(utf8, font, kReference);
    return pixels * (size / static_cast<float>(kReference));
}

}  // namespace platform
