/*
 * Works out an element's rectangle from its anchors, pivot, offset and size delta. Resolve climbs
 * through the parents' rectangles until it meets a canvas or runs out of them, then ResolveIn is
 * applied at each level on the way back down. Nothing is cached, so a changed field shows in the
 * next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/ScreenCanvas.h"

namespace platform::ui {

// With both anchors on one point the parent adds nothing to the size, so sizeDelta is the whole
// size.
void RectTransform::SetFixed(Vec2 anchor, Vec2 size, Vec2 offset) {
    anchorMin = anchorMax = anchor;
    pivot = anchor;
    sizeDelta = size;
    anchoredPosition = offset;
}

void RectTransform::SetStretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {-2 * inset, -2 * inset};
}

UiRect RectTransform::ResolveIn(const UiRect& parent) const {
    const float s = parent.scale;
    const Vec2 lo{parent.min.x + parent.size.x * anchorMin.x, parent.min.y + parent.size.y * anchorMin.y};
    const Vec2 hi{parent.min.x + parent.size.x * anchorMax.x, parent.min.y + parent.size.y * anchorMax.y};
    // Offsets and deltas are in unscaled units. In a parent 400 wide at scale 2, full stretch with
    // a delta of -20 gives 400 - 40 = 360.
    const Vec2 size = (hi - lo) + sizeDelta * s;
    // The pivot sits at the anchors' pivot point plus the offset.
    const Vec2 pivotAt = Vec2{Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)} + anchoredPosition * s;
    const Vec3 own = gameObject()->transform().localScale;
    UiRect r;
    r.size = {size.x * own.x, size.y * own.y};
    // Uses the size after the element's own scale, so scaling leaves the pivot point where it is.
    r.min = {pivotAt.x - r.size.x * pivot.x, pivotAt.y - r.size.y * pivot.y};
    r.scale = s * own.x;
    return r;
}

UiRect RectTransform::Resolve() const {
    const GameObject* parent = gameObject()->parent();
    if (parent != nullptr) {
        if (const auto* rect = parent->GetComponent<RectTransform>()) return ResolveIn(rect->Resolve());
        if (const auto* canvas = parent->GetComponent<ScreenCanvas>()) return ResolveIn(canvas->Root());
    }
    if (const auto* canvas = gameObject()->GetComponent<ScreenCanvas>()) return canvas->Root();
    return ResolveIn(UiRect{{0, 0}, sizeDelta, 1});
}

}  // namespace platform::ui
