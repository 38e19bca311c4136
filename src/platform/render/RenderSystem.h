#pragma once
// Draws the world once a frame (Phase::Draw): walks the scene from its roots in children order,
// skipping inactive objects, gathers the visible drawables with the alpha their canvas groups
// give them, sorts them by (sorting layer, order in layer, scene order) and draws them, bottom
// first, through the main camera onto the backend: a NullBackend until a window sets its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/render/FrameKeeper.h"
#include "platform/render/Matrix2D.h"
#include "platform/render/NullBackend.h"
#include "platform/scene/World.h"

namespace platform {

class Camera;
class Drawable;

// One drawable in the frame's drawing order.
struct DrawItem {
    Drawable* drawable = nullptr;
    float alpha = 1;     // what its canvas groups leave of it
    int layer = 0;       // index in the sorting layers
    int order = 0;       // its order in layer
    int sceneOrder = 0;  // its place in the walk of the scene
    Matrix2D objectToWorld;
    float depth = 0;  // world z of its object
};

class RenderSystem : public System {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;
    void OnPhase(Phase phase, World& world) override;

    // Null goes back to the built-in backend that draws nothing.
    void SetBackend(RenderBackend* backend);
    // A backend still being made (a window's renderer made while the game loads): `wait` is
    // asked for it at the first frame drawn, so the frames stepped unseen meanwhile never wait.
    void SetBackendAtFirstDrawing(std::function<RenderBackend*()> wait);
    RenderBackend& backend() const { return *backend_; }

    // Layer names bottom first (the list starts as just "Default"). A drawable on a layer not
    // in the list is drawn on "Default" (or the first layer when the list has none), said once
    // per name.
    void SetSortingLayers(std::vector<std::string> names);
    const std::vector<std::string>& sortingLayers() const { return layers_; }
    int SortingLayerIndex(std::string_view name);

    Color clearColor{0.08f, 0.08f, 0.1f, 1};

    // Gathers and sorts what a frame would draw, bottom first, without drawing.
    const std::vector<DrawItem>& Collect();
    // Collects and draws a frame (the Draw phase does this).
    void Render();
    // Off for frames nobody will see: the Draw phase then leaves the last frame as it was.
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    // The last frame's drawing order and what it drew.
    const std::vector<DrawItem>& drawList() const { return items_; }
    const RenderStats& stats() const { return canvas_.stats(); }
    // Where the backend keeps its frame: what paints only the changes (null otherwise).
    const FrameKeeper* frameKeeper() const { return keeper_.get(); }
    Canvas& canvas() { return canvas_; }

    // World units to screen pixels (origin top left) of the main camera, or of a default view
    // (10 units tall, centred on the origin) when there is none. `depth` matters to
    // perspective cameras only.
    Matrix2D WorldToScreen(float depth = 0) const;

    // Just before the system goes with its world: a window drawing it lets go.
    Event<> destroyed;

    static RenderSystem& Current() { return World::Current().Get<RenderSystem>(); }

private:
    void Walk(GameObject* object, const Affine& parentToWorld, bool parentIsWorld, float alpha);
    int LayerOf(Drawable& drawable);
    enum class Kind : std::uint8_t { Other, Drawable, Group };
    Kind KindOf(Component& component);
    Matrix2D CameraView(const Camera& camera, float depth) const;
    // Draws through a FrameKeeper while the backend keeps its frame.
    void FollowKeptFrame();
    // A look that has not changed since it was last drawn: its last drawing is shown again.
    bool ShowLastDrawing(const DrawItem& item, const Matrix2D& view);

    World& world_;
    NullBackend null_;
    RenderBackend* backend_ = &null_;
    std::function<RenderBackend*()> comingBackend_;
    bool drawing_ = true;
    std::unique_ptr<FrameKeeper> keeper_;
    long frame_ = 0;
    Canvas canvas_{null_};
    std::vector<std::string> layers_{"Default"};
    std::unordered_map<std::string, int> layerIndex_{{"Default", 0}};
    std::unordered_set<std::string> reportedLayers_;
    int fallbackLayer_ = 0;
    int layerListVersion_ = 0;
    // What each component class is to the walk, learnt once per class.
    std::unordered_map<const std::type_info*, Kind> kinds_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> gathered_;
    struct SortKey {
        std::uint64_t layerAndOrder;
        std::uint32_t sceneOrder;
        std::uint32_t index;
    };
    std::vector<SortKey> keys_;
    int walkCounter_ = 0;
};

}  // namespace platform
