/*
 * Checks the order in which the render system calls drawables and the alpha it hands them. Each
 * Marker appends its object's name and the canvas alpha to a list owned by the fixture; Frame
 * clears that list, steps the world once and returns the names from bottom to top. AlphaOf reads
 * the same list, so it speaks of the latest Frame and needs one to have run. Order goes by sorting
 * layer, then orderInLayer, then a parent-first walk of the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Drawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"

using namespace platform;

namespace {

struct Drawn {
    std::string name;
    float alpha;
};

// Notes who drew, in what order, with what alpha reaching the canvas.
class Marker : public Drawable {
public:
    // The list is not owned and must outlive the drawing.
    explicit Marker(std::vector<Drawn>* log) : log_(log) {}
    void Draw(Canvas& canvas) override {
        log_->push_back({gameObject()->name(), canvas.alpha()});
        // One shape per marker, which the draw call count in the last test relies on.
        canvas.FillCircle({}, 1, {1, 1, 1, 1});
    }

private:
    std::vector<Drawn>* log_;
};

class DrawOrderTest : public ::testing::Test {
protected:
    Marker* Add(const std::string& name, GameObject* parent = nullptr, std::string layer = "Default", int order = 0) {
        GameObject* object = world.Create(name, parent);
        auto* marker = object->AddComponent<Marker>(&drawn);
        marker->sortingLayer = std::move(layer);
        marker->orderInLayer = order;
        return marker;
    }
    std::vector<std::string> Frame() {
        drawn.clear();
        world.Step(1.0f / 60);
        std::vector<std::string> names;
        for (const Drawn& d : drawn) names.push_back(d.name);
        return names;
    }
    float AlphaOf(const std::string& name) const {
        for (const Drawn& d : drawn) {
            if (d.name == name) return d.alpha;
        }
        // No real alpha is negative, so a drawable that was skipped fails the comparison instead
        // of passing as transparent.
        return -1;
    }

    World world;
    // Taken from world, so it must be declared after it.
    RenderSystem& render = world.Get<RenderSystem>();
    std::vector<Drawn> drawn;
};

using Names = std::vector<std::string>;

// Layers are listed from bottom to top, and orderInLayer counts within its own layer: back stays
// lowest despite its 100. first and second tie at 0 and keep their scene order.
TEST_F(DrawOrderTest, SortsByLayerThenOrderThenSceneOrder) {
    render.SetSortingLayers({"Background", "Default", "UI"});
    Add("ui", nullptr, "UI");
    Add("late", nullptr, "Default", 5);
    Add("back", nullptr, "Background", 100);
    Add("first");
    Add("second");
    Add("early", nullptr, "Default", -1);
    EXPECT_EQ(Frame(), (Names{"back", "early", "first", "second", "late", "ui"}));
}

TEST_F(DrawOrderTest, ChildrenAboveTheirParentAndLaterSiblingsAbove) {
    GameObject* board = Add("board")->gameObject();
    Add("cellA", board);
    GameObject* cellB = Add("cellB", board)->gameObject();
    Add("seedB", cellB);
    Add("hud");
    EXPECT_EQ(Frame(), (Names{"board", "cellA", "cellB", "seedB", "hud"}));

    // cellA now comes after cellB and cellB's child, but stays below hud, which is a later root.
    board->FindChild("cellA")->SetAsLastSibling();
    EXPECT_EQ(Frame(), (Names{"board", "cellB", "seedB", "cellA", "hud"}));
}

TEST_F(DrawOrderTest, SkipsInactiveObjectsDisabledAndInvisibleDrawables) {
    GameObject* hidden = Add("hidden")->gameObject();
    Add("underHidden", hidden);
    Add("disabled")->SetEnabled(false);
    Add("invisible")->visible = false;
    Add("shown");
    hidden->SetActive(false);
    EXPECT_EQ(Frame(), (Names{"shown"}));

    hidden->SetActive(true);
    // Reactivating the parent brings back its child as well, while disabled and invisible stay out
    // through their own flags.
    EXPECT_EQ(Frame(), (Names{"hidden", "underHidden", "shown"}));
}

TEST_F(DrawOrderTest, CanvasGroupsMultiplyDownTheirSubtree) {
    GameObject* menu = Add("menu")->gameObject();
    menu->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* panel = Add("panel", menu)->gameObject();
    Add("button", panel);
    // A group added after the drawable on the same object still fades it.
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.4f);
    Add("outside");
    Frame();
    EXPECT_FLOAT_EQ(AlphaOf("menu"), 0.5f);
    // 0.5 from menu times 0.4 from its own group. button has no group and takes over the same 0.2.
    EXPECT_FLOAT_EQ(AlphaOf("panel"), 0.2f);
    EXPECT_FLOAT_EQ(AlphaOf("button"), 0.2f);
    EXPECT_FLOAT_EQ(AlphaOf("outside"), 1.0f);

    // A fully faded group draws nothing beneath it; a disabled one fades nothing.
    menu->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Frame(), (Names{"outside"}));
    menu->GetComponent<CanvasGroup>()->SetEnabled(false);
    Frame();
    EXPECT_FLOAT_EQ(AlphaOf("menu"), 1.0f);
    // The disabled group drops out of the product even though its alpha is still 0, leaving
    // panel's 0.4.
    EXPECT_FLOAT_EQ(AlphaOf("button"), 0.4f);
}

TEST_F(DrawOrderTest, UnknownLayerDrawsOnDefaultAndIsSaidOnce) {
    render.SetSortingLayers({"Back", "Default", "Front"});
    Add("front", nullptr, "Front");
    Add("typo", nullptr, "Frnot", 0);
    Add("back", nullptr, "Back");
    // Must exist before the first frame, which is when the warning is logged.
    LogCapture log;
    EXPECT_EQ(Frame(), (Names{"back", "typo", "front"}));
    // A second frame meets the same unknown layer again, so a warning per frame would count 2.
    Frame();
    EXPECT_EQ(log.Count("Sorting layer 'Frnot' is not one of the layers; it is drawn on 'Default'"), 1);
}

TEST_F(DrawOrderTest, NullBackendCountsWhatWouldBeDrawn) {
    Add("a");
    Add("b");
    // c carries two drawables, its marker and the shape, so three objects give four entries.
    Add("c")->gameObject()->AddComponent<ShapeRenderer>()->outlineWidth = 0.1f;
    Frame();
    const RenderStats& stats = render.stats();
    EXPECT_EQ(stats.drawables, 4);
    EXPECT_EQ(stats.drawCalls(), 5);  // three markers, the shape's fill and its outline
    EXPECT_EQ(stats.triangles, 0);    // nothing was built for a screen
    EXPECT_EQ(render.drawList().size(), 4u);
}

}  // namespace
