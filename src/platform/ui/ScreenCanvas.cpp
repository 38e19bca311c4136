/*
 * Converts between pointer pixels, whose origin is bottom left, and canvas units, whose origin is
 * top left, and keeps the world's list of canvases. A canvas joins the list in Awake and leaves it
 * in OnDestroy; the list holds bare pointers, so the two must stay paired. The scale is worked out
 * from the pointer system's screen size at each call, so nothing here is cached.
 */
#include "platform/ui/ScreenCanvas.h"

#include <algorithm>

#include "platform/input/PointerSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

namespace platform::ui {

void ScreenCanvas::Awake() {
    world().Get<ScreenCanvasList>().canvases_.push_back(this);
    // A headless game draws nothing and has no render system: asking for one would make it,
    // and every frame would then gather the whole scene for nothing.
    auto* render = world().Find<RenderSystem>();
    if (render == nullptr) return;
    std::vector<std::string> layers = render->sortingLayers();
    if (std::find(layers.begin(), layers.end(), kScreenUiLayer) != layers.end()) return;
    layers.emplace_back(kScreenUiLayer);
    render->SetSortingLayers(std::move(layers));
}

void ScreenCanvas::OnDestroy() {
    if (auto* list = world().Find<ScreenCanvasList>()) std::erase(list->canvases_, this);
}

std::vector<ScreenCanvas*> ScreenCanvasList::Live() const {
    std::vector<ScreenCanvas*> live;
    for (ScreenCanvas* canvas : canvases_) {
        if (!canvas->destroyPending() && canvas->isActiveAndEnabled()) live.push_back(canvas);
    }
    return live;
}

Vec2 ScreenCanvas::ScreenSize() const {
    const auto& pointer = world().Get<PointerSystem>();
    return {static_cast<float>(pointer.screenWidth()), static_cast<float>(pointer.screenHeight())};
}

float ScreenCanvas::ScaleFactor() const {
    const Vec2 screen = ScreenSize();
    // With the default 720, a 1920 by 1080 window gives 1080 / 720 = 1.5, and a root of 1280 by
    // 720 units. The floor of 0.01 keeps divisions by this factor from dividing by zero on a
    // zero-sized screen.
    return std::max(0.01f, std::min(screen.x, screen.y) / referenceShortSide);
}

UiRect ScreenCanvas::Root() const { return UiRect{{0, 0}, ScreenSize() / ScaleFactor(), 1}; }

Vec2 ScreenCanvas::FromPointer(Vec2 pointerPixels) const {
    const Vec2 screen = ScreenSize();
    // The flip is done in pixels, before scaling; ToPointer undoes the two steps in reverse order.
    return Vec2{pointerPixels.x, screen.y - pointerPixels.y} / ScaleFactor();
}

Vec2 ScreenCanvas::ToPointer(Vec2 canvasUnits) const {
    const Vec2 pixels = canvasUnits * ScaleFactor();
    return {pixels.x, ScreenSize().y - pixels.y};
}

std::optional<Vec2> PointerPositionOf(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* canvas = object.GetComponentInParent<ScreenCanvas>();
    if (rect == nullptr || canvas == nullptr) return std::nullopt;
    return canvas->ToPointer(rect->Resolve().Center());
}

}  // namespace platform::ui
