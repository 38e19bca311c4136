/*
 * Turns the scene into an ordered list of drawables and sends it through the canvas. Render takes
 * over a backend still awaited, has Collect gather and sort the items, lets FollowKeptFrame choose
 * between painting straight to the backend and painting through the keeper, then draws item by
 * item. The frame counter and the layer list version decide whether what a drawable remembers
 * still holds.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Drawable.h"
#include "platform/render/PictureKey.h"
#include "platform/scene/GameObject.h"

namespace platform {

// Counting starts at 1, so 0 is no drawable's number; the atomic keeps numbers distinct when
// drawables are made on several threads.
std::uint64_t Drawable::NextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

RenderSystem::RenderSystem(World& world) : world_(world) {}

RenderSystem::~RenderSystem() { destroyed.Invoke(); }

void RenderSystem::OnPhase(Phase phase, World&) {
    if (phase == Phase::Draw && drawing_) Render();
}

void RenderSystem::SetBackend(RenderBackend* backend) {
    comingBackend_ = nullptr;
    backend_ = backend != nullptr ? backend : &null_;
    canvas_.SetBackend(*backend_);
    // Reset only after the canvas has left it, since the canvas may be pointing at the keeper.
    // Render makes a new one when needed.
    keeper_.reset();
}

void RenderSystem::SetBackendAtFirstDrawing(std::function<RenderBackend*()> wait) {
    // Must come first: SetBackend clears comingBackend_, so the other way round the function would
    // be lost.
    SetBackend(nullptr);
    comingBackend_ = std::move(wait);
}

void RenderSystem::FollowKeptFrame() {
    if (!backend_->KeepsFrame()) {
        if (keeper_) canvas_.SetBackend(*backend_);
        keeper_.reset();
        return;
    }
    if (!keeper_) keeper_ = std::make_unique<FrameKeeper>(*backend_);
    canvas_.SetBackend(*keeper_);
}

// Needs keeper_ and an item already begun in it. True means the last drawing stands and Draw is
// skipped; false means the caller must draw.
bool RenderSystem::ShowLastDrawing(const DrawItem& item, const Matrix2D& view) {
    Drawable& drawable = *item.drawable;
    if (!drawable.drawnWhenLookChanges) return false;
    // Besides its own look, it is drawn afresh when the view, the screen or its fading moves.
    PictureKey look(drawable.LookKey());
    const Vec2 screen = backend_->ScreenSize();
    // The exact bits go in, so the smallest move counts as a change; 0 and -0 differ too, which
    // only costs a redraw.
    for (float v : {view.a, view.b, view.tx, view.c, view.d, view.ty, item.alpha, screen.x, screen.y})
        look.Add(std::bit_cast<std::uint32_t>(v));
    // Shown in frame 7 and skipped in 8, it is drawn afresh in 9, because 7 is not 9 - 1.
    const bool shownLastFrame = drawable.shownInFrame_ == frame_ - 1;
    drawable.shownInFrame_ = frame_;
    if (shownLastFrame && look.value() == drawable.drawnLook_ && keeper_->ReuseItem(drawable.serial_)) return true;
    drawable.drawnLook_ = look.value();
    return false;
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
        layers_.emplace_back("Default");
        layerIndex_["Default"] = 0;
    }
    const auto it = layerIndex_.find("Default");
    fallbackLayer_ = it != layerIndex_.end() ? it->second : 0;
    reportedLayers_.clear();
    ++layerListVersion_;
}

// The index kept on the drawable holds while both its layer name and the layer list are unchanged,
// which saves building a string and hashing it every frame.
int RenderSystem::LayerOf(Drawable& drawable) {
    if (drawable.layerListVersion_ != layerListVersion_ || drawable.layerLookedUp_ != drawable.sortingLayer) {
        drawable.layerIndex_ = SortingLayerIndex(drawable.sortingLayer);
        drawable.layerLookedUp_ = drawable.sortingLayer;
        drawable.layerListVersion_ = layerListVersion_;
    }
    return drawable.layerIndex_;
}

int RenderSystem::SortingLayerIndex(std::string_view name) {
    const auto it = layerIndex_.find(std::string(name));
    if (it != layerIndex_.end()) return it->second;
    // The insert succeeds only for a name not met since the list was last set, so the warning is
    // not repeated every frame.
    if (reportedLayers_.insert(std::string(name)).second) {
        Log::Warning("Sorting layer '" + std::string(name) + "' is not one of the layers; it is drawn on '" +
                     layers_[static_cast<std::size_t>(fallbackLayer_)] + "'");
    }
    return fallbackLayer_;
}

namespace {

// The scene transform's own matrix; most objects are not turned, and need no trigonometry.
Affine LocalMatrix(const Transform& t) {
    if (t.localEulerAngles == Vec3{}) {
        Affine m;
        m.m[0][0] = t.localScale.x;
        m.m[1][1] = t.localScale.y;
        m.m[2][2] = t.localScale.z;
        m.m[0][3] = t.localPosition.x;
        m.m[1][3] = t.localPosition.y;
        m.m[2][3] = t.localPosition.z;
        return m;
    }
    return Affine::TRS(t.localPosition, t.localEulerAngles, t.localScale);
}

}  // namespace

RenderSystem::Kind RenderSystem::KindOf(Component& component) {
    // A dynamic cast per component and frame is a good part of a frame's gathering; the class
    // of a component answers the same question once.
    const std::type_info* type = &typeid(component);
    auto [it, fresh] = kinds_.try_emplace(type, Kind::Other);
    if (fresh) {
        if (dynamic_cast<Drawable*>(&component) != nullptr)
            it->second = Kind::Drawable;
        else if (dynamic_cast<CanvasGroup*>(&component) != nullptr)
            it->second = Kind::Group;
    }
    return it->second;
}

// Goes depth first, an object before its children, so its drawables get lower scene orders than
// theirs. Returning early leaves out the whole subtree.
void RenderSystem::Walk(GameObject* object, const Affine& parentToWorld, bool parentIsWorld, float alpha) {
    if (!object->activeSelf() || object->destroyPending()) return;
    const Affine local = LocalMatrix(object->transform());
    const Affine toWorld = parentIsWorld ? local : parentToWorld * local;

    // Groups on the object fade its own drawables too, whichever component comes first.
    const std::size_t firstItem = gathered_.size();
    float groupAlpha = 1;
    for (const auto& component : object->components()) {
        if (!component->enabled() || component->destroyPending()) continue;
        const Kind kind = KindOf(*component);
        if (kind == Kind::Drawable) {
            auto* drawable = static_cast<Drawable*>(component.get());
            if (!drawable->visible) continue;
            DrawItem item;
            item.drawable = drawable;
            item.layer = LayerOf(*drawable);
            item.order = drawable->orderInLayer;
            item.sceneOrder = walkCounter_++;
            item.objectToWorld = Matrix2D::FromAffine(toWorld);
            item.depth = toWorld.m[2][3];
            gathered_.push_back(item);
        } else if (kind == Kind::Group) {
            groupAlpha *= Clamp01(static_cast<CanvasGroup*>(component.get())->alpha);
        }
    }
    alpha *= groupAlpha;
    // From firstItem on, the list holds only this object's drawables, as the children are walked
    // afterwards. An inherited 0.5 and a group here at 0.4 give 0.2.
    for (std::size_t i = firstItem; i < gathered_.size(); ++i) gathered_[i].alpha = alpha;
    for (GameObject* child : object->children()) Walk(child, toWorld, false, alpha);
}

// The reference is to items_, which drawList also returns, so the next call overwrites it.
const std::vector<DrawItem>& RenderSystem::Collect() {
    gathered_.clear();
    walkCounter_ = 0;
    for (GameObject* root : world_.RootObjects()) Walk(root, Affine{}, true, 1.0f);
    // Sorting small keys and then placing the items is cheaper than moving items about. The
    // scene order is unique, so the order is total: equal layer and order keep scene order.
    keys_.clear();
    for (std::size_t i = 0; i < gathered_.size(); ++i) {
        const DrawItem& item = gathered_[i];
        // Shifts the signed range up so that unsigned comparison keeps its order: -1 becomes
        // 0x7FFFFFFF and 0 becomes 0x80000000.
        const std::uint64_t order = static_cast<std::uint64_t>(static_cast<std::int64_t>(item.order) + 0x80000000LL);
        // The layer fills the upper half and outranks any order: layer 1 with order -5 still comes
        // after layer 0 with order 100.
        keys_.push_back({(static_cast<std::uint64_t>(item.layer) << 32) | order,
                         static_cast<std::uint32_t>(item.sceneOrder), static_cast<std::uint32_t>(i)});
    }
    std::sort(keys_.begin(), keys_.end(), [](const SortKey& a, const SortKey& b) {
        return a.layerAndOrder != b.layerAndOrder ? a.layerAndOrder < b.layerAndOrder : a.sceneOrder < b.sceneOrder;
    });
    items_.clear();
    for (const SortKey& key : keys_) items_.push_back(gathered_[key.index]);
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
        // With a screen 1080 high and a camera 540 high, sy is 2, so a point 100 up lands at 1080
        // - 200 = 880 from the top.
        return Vec2{p.x * sx, screen.y - p.y * sy};
    };
    // An affine map is fixed by where the origin and two unit points go; their offsets from the
    // projected origin are its columns. Under perspective the scale depends on the depth given.
    const Vec2 o = toBackend({0, 0, depth});
    const Vec2 ex = toBackend({1, 0, depth}) - o;
    const Vec2 ey = toBackend({0, 1, depth}) - o;
    return {ex.x, ey.x, o.x, ex.y, ey.y, o.y};
}

Matrix2D RenderSystem::WorldToScreen(float depth) const {
    if (const Camera* camera = Camera::main(world_)) return CameraView(*camera, depth);
    const Vec2 screen = backend_->ScreenSize();
    // On a 1920 by 1080 screen a unit is 108 pixels, and world (1, 1) lands at (1068, 432).
    const float pixelsPerUnit = screen.y / 10.0f;
    return {pixelsPerUnit, 0, screen.x * 0.5f, 0, -pixelsPerUnit, screen.y * 0.5f};
}

void RenderSystem::Render() {
    // The function is taken out of the member before it runs, so it is asked once; a null answer
    // leaves the built-in backend in place.
    if (comingBackend_) SetBackend(std::exchange(comingBackend_, nullptr)());
    Collect();
    FollowKeptFrame();
    // Counts drawn frames only and moves on before any item is compared, so frame_ - 1 is the last
    // frame drawn.
    ++frame_;
    canvas_.BeginFrame(clearColor);
    const Camera* camera = Camera::main(world_);
    const bool perspective = camera != nullptr && !camera->orthographic;
    const Matrix2D view = WorldToScreen();
    for (const DrawItem& item : items_) {
        // Written so that a NaN alpha is skipped too. A skipped item is not marked as shown, so it
        // is drawn afresh when it returns.
        if (!(item.alpha > 0)) continue;
        if (perspective) {
            // Only what lies in front of the camera is drawn.
            if (camera->WorldToScreenPoint({item.objectToWorld.tx, item.objectToWorld.ty, item.depth}).z <
                camera->nearClipPlane) {
                continue;
            }
        }
        const Matrix2D itemView = perspective ? CameraView(*camera, item.depth) : view;
        if (keeper_) {
            // Each drawable's drawing is told apart, to be compared with its last.
            canvas_.Flush();
            keeper_->BeginItem(item.drawable->serial_);
        }
        canvas_.BeginDrawable(itemView, item.objectToWorld, item.alpha);
        if (keeper_ && ShowLastDrawing(item, itemView)) continue;
        item.drawable->Draw(canvas_);
    }
    canvas_.EndFrame();
}

}  // namespace platform
