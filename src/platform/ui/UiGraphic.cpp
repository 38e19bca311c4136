/*
 * Draws an element in canvas units by replacing the object's world transform with the screen
 * canvas's scale, then hands the resolved rectangle to DrawIn. Without a ScreenCanvas found
 * through its parents, nothing is drawn.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/render/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ScreenCanvas.h"

namespace platform::ui {
namespace {

Matrix2D Inverse(const Matrix2D& m) {
    const float det = m.Determinant();
    // A transform scaled to nothing has no inverse; a default matrix is returned instead of
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
    return {ia, ib, -(ia * m.tx + ib * m.ty), ic, id, -(ic * m.tx + id * m.ty)};
}

}  // namespace

UiGraphic::UiGraphic() { sortingLayer = kScreenUiLayer; }

void UiGraphic::Awake() { rect(); }

RectTransform* UiGraphic::rect() const {
    // Cached on first use and added if missing, so callers need no null check.
    if (rect_ == nullptr) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        if (rect_ == nullptr) rect_ = gameObject()->AddComponent<RectTransform>();
    }
    return rect_;
}

void UiGraphic::Draw(Canvas& canvas) {
    const ScreenCanvas* screen = gameObject()->GetComponentInParent<ScreenCanvas>();
    if (screen == nullptr) return;
    // Back from the object's place in the world to screen pixels, then canvas units.
    canvas.PushTransform(Inverse(canvas.toScreen()) * Matrix2D::Scale({screen->ScaleFactor(), screen->ScaleFactor()}));
    DrawIn(canvas, rect()->Resolve());
    canvas.PopTransform();
}

}  // namespace platform::ui
