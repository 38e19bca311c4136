#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Drawable.h"
#include "platform/scene/GameObject.h"

namespace platform {

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() { destroyed.Invoke(); }

void RenderSystem::OnPhase(Phase phase, World&) {
    if (phase == Phase::Draw) Render();
}

void RenderSystem::SetBackend(RenderBackend* backend) {
    backend_ = backend != nullptr ? backend : &null_;
    canvas_.SetBackend(*backend_);
}

void RenderSystem::SetSortingLayers(std::vector<std::string> names) {
    layers_.clear();
    layerIndex_.clear();
    for (std::string& name : names) {
        if (layerIndex_.count(name) != 0) continue;  // a repeated name keeps its first place
        layerIndex_[name] = static_cast<int>(layers_.size());
        layers_.push_back(std::move(name));
    }
    if (layers_.empty()) {
        layers_.push_back("Default");
        layerIndex_["Default"] = 0;
    }
    const auto it = layerIndex_.find("Default");
    fallbackLayer_ = it != layerIndex_.end() ? it->second : 0;
    reportedLayers_.clear();
}

int RenderSystem::SortingLayerIndex(std::string_view name) {
    const auto it = layerIndex_.find(std::string(name));
    if (it != layerIndex_.end()) return it->second;
    if (reportedLayers_.insert(std::string(name)).second) {
        Log::Warning("Sorting layer '" + std::string(name) + "' is not one of the layers; it is drawn on '" +
                     layers_[static_cast<std::size_t>(fallbackLayer_)] + "'");
    }
    return fallbackLayer_;
}

void RenderSystem::Walk(GameObject* object, const Affine& parentToWorld, float alpha) {
    if (!object->activeSelf() || object->destroyPending()) return;
    const Transform& t = object->transform();
    const Affine toWorld = parentToWorld * Affine::TRS(t.localPosition, t.localEulerAngles, t.localScale);

    // Groups on the object fade its own drawables too, whichever component comes first.
    const std::size_t firstItem = items_.size();
    float groupAlpha = 1;
    for (const auto& component : object->components()) {
        if (!component->enabled()) continue;
        if (auto* drawable = dynamic_cast<Drawable*>(component.get())) {
            if (!drawable->visible) continue;
            DrawItem item;
            item.drawable = drawable;
            item.layer = SortingLayerIndex(drawable->sortingLayer);
            item.order = drawable->orderInLayer;
            item.sceneOrder = walkCounter_++;
            item.objectToWorld = Matrix2D::FromAffine(toWorld);
            item.depth = toWorld.m[2][3];
            items_.push_back(item);
        } else if (auto* group = dynamic_cast<CanvasGroup*>(component.get())) {
            groupAlpha *= Clamp01(group->alpha);
        }
    }
    alpha *= groupAlpha;
    for (std::size_t i = firstItem; i < items_.size(); ++i) items_[i].alpha = alpha;
    for (GameObject* child : object->children()) Walk(child, toWorld, alpha);
}

const std::vector<DrawItem>& RenderSystem::Collect() {
    items_.clear();
    walkCounter_ = 0;
    for (GameObject* root : world_.RootObjects()) Walk(root, Affine{}, 1.0f);
    // The scene order is unique, so this order is total: equal keys keep their scene order.
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sceneOrder < b.sceneOrder;
    });
    return items_;
}

Matrix2D RenderSystem::CameraView(const Camera& camera, float depth) const {
    // The camera speaks in its own pixels with the origin at the bottom left; the backend's
    // screen may differ in size and starts at the top left.
    const Vec2 screen = backend_->ScreenSize();
    const float sx = screen.x / static_cast<float>(std::max(1, camera.pixelWidth()));
    const float sy = screen.y / static_cast<float>(std::max(1, camera.pixelHeight()));
    auto toBackend = [&](Vec3 world) {
        const Vec3 p = camera.WorldToScreenPoint(world);
        return Vec2{p.x * sx, screen.y - p.y * sy};
    };
    const Vec2 o = toBackend({0, 0, depth});
    const Vec2 ex = toBackend({1, 0, depth}) - o;
    const Vec2 ey = toBackend({0, 1, depth}) - o;
    return {ex.x, ey.x, o.x, ex.y, ey.y, o.y};
}

Matrix2D RenderSystem::WorldToScreen(float depth) const {
    if (const Camera* camera = Camera::main(world_)) return CameraView(*camera, depth);
    const Vec2 screen = backend_->ScreenSize();
    const float pixelsPerUnit = screen.y / 10.0f;
    return {pixelsPerUnit, 0, screen.x * 0.5f, 0, -pixelsPerUnit, screen.y * 0.5f};
}

void RenderSystem::Render() {
    Collect();
    canvas_.BeginFrame(clearColor);
    const Camera* camera = Camera::main(world_);
    const bool perspective = camera != nullptr && !camera->orthographic;
    const Matrix2D view = WorldToScreen();
    for (const DrawItem& item : items_) {
        if (!(item.alpha > 0)) continue;
        if (perspective) {
            // Only what lies in front of the camera is drawn.
            if (camera->WorldToScreenPoint({item.objectToWorld.tx, item.objectToWorld.ty, item.depth}).z <
                camera->nearClipPlane) {
                continue;
            }
            canvas_.BeginDrawable(CameraView(*camera, item.depth), item.objectToWorld, item.alpha);
        } else {
            canvas_.BeginDrawable(view, item.objectToWorld, item.alpha);
        }
        item.drawable->Draw(canvas_);
    }
    canvas_.EndFrame();
}

}  // namespace platform
