#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/Camera.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;

// Writes "<object>.<event>" for every pointer event it hears; a test may hang an action on one.
class Listener : public Component {
public:
    Listener(std::vector<std::string>* log, std::string label = "") : log_(log), label_(std::move(label)) {}
    std::function<void(const std::string& event)> action;
    PointerEvent last;

    void OnPointerDown(const PointerEvent& e) override { Hear("Down", e); }
    void OnPointerUp(const PointerEvent& e) override { Hear("Up", e); }
    void OnPointerEnter(const PointerEvent& e) override { Hear("Enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Hear("Exit", e); }
    void OnPointerClick(const PointerEvent& e) override { Hear("Click", e); }

private:
    void Hear(const std::string& event, const PointerEvent& e) {
        last = e;
        log_->push_back(gameObject()->name() + label_ + "." + event);
        if (action) action(event);
    }
    std::vector<std::string>* log_;
    std::string label_;
};

// An orthographic camera at z = -10 seeing 20 x 10 world units on a 200 x 100 pixel screen: ten
// pixels a unit, the world origin at pixel (100, 50).
class PointerDispatchTest : public testing::Test {
protected:
    PointerDispatchTest() {
        GameObject* cam = world.Create("camera");
        cam->SetTag("MainCamera");
        cam->transform().localPosition = {0, 0, -10};
        world.Get<PointerSystem>().SetScreenSize(200, 100);
        cam->AddComponent<Camera>();
        left = MakeButton("left", {-5, 0});
        right = MakeButton("right", {5, 0});
    }

    GameObject* MakeButton(const std::string& name, Vec2 at) {
        GameObject* button = world.Create(name);
        button->transform().localPosition = {at.x, at.y, 0};
        button->AddComponent<BoxCollider2D>(Vec2{2, 2});
        button->AddComponent<Listener>(&log);
        return button;
    }

    static Vec2 Pixel(Vec2 worldPoint) { return {100 + worldPoint.x * 10, 50 + worldPoint.y * 10}; }
    void Feed(Vec2 worldPoint, bool down, bool touch = false) {
        world.Get<PointerSystem>().Feed({Pixel(worldPoint), down, touch, touch ? 1 : 0});
    }
    std::vector<std::string> Frame() {
        log.clear();
        world.Step(kFrame);
        return log;
    }

    using Log = std::vector<std::string>;
    World world;
    Log log;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

}  // namespace

TEST_F(PointerDispatchTest, AQuickTapFedInOneFrameEntersPressesReleasesAndClicks) {
    Feed({-5, 0}, true);
    Feed({-5, 0}, false);
    EXPECT_EQ(Frame(), (Log{"left.Enter", "left.Down"}));
    EXPECT_EQ(Frame(), (Log{"left.Up", "left.Click"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(world.Get<PointerSystem>().hovered(), left);  // the mouse stays over it

    const PointerEvent& e = left->GetComponent<Listener>()->last;
    EXPECT_EQ(e.screenPosition, (Vec2{50, 50}));
    EXPECT_NEAR(e.worldPosition.x, -5, 1e-4);
    EXPECT_NEAR(e.worldPosition.y, 0, 1e-4);
    EXPECT_EQ(e.worldPosition.z, 0);
}

TEST_F(PointerDispatchTest, DraggingOffThePressedObjectReleasesItWithoutAClick) {
    Feed({-5, 0}, true);
    EXPECT_EQ(Frame(), (Log{"left.Enter", "left.Down"}));
    Feed({0, 0}, true);
    EXPECT_EQ(Frame(), (Log{"left.Exit"}));
    Feed({5, 0}, true);
    EXPECT_EQ(Frame(), (Log{"right.Enter"}));
    EXPECT_EQ(world.Get<PointerSystem>().pressedObject(), left);
    Feed({5, 0}, false);
    EXPECT_EQ(Frame(), (Log{"left.Up"}));

    // Pressing off everything and releasing over a button is no click either.
    Feed({0, 3}, true);
    EXPECT_EQ(Frame(), (Log{"right.Exit"}));
    Feed({5, 0}, false);
    EXPECT_EQ(Frame(), (Log{"right.Enter"}));
}

TEST_F(PointerDispatchTest, AFingerHoversOnlyWhileItTouches) {
    Feed({5, 0}, true, true);
    Feed({5, 0.5f}, false, true);
    EXPECT_EQ(Frame(), (Log{"right.Enter", "right.Down"}));
    EXPECT_EQ(Frame(), (Log{"right.Up", "right.Click", "right.Exit"}));
    Feed({5, 0}, false, true);  // a lifted finger reported over a button
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerDispatchTest, OnlyTheTopmostObjectAndItsEnabledComponentsHear) {
    GameObject* cover = MakeButton("cover", {-5, 0});  // drawn above left
    cover->AddComponent<Listener>(&log, "#2");
    cover->GetComponent<Listener>()->SetEnabled(false);
    Feed({-5, 0}, true);
    EXPECT_EQ(Frame(), (Log{"cover#2.Enter", "cover#2.Down"}));

    // Without a camera nothing is under the pointer: the release leaves the button.
    world.Destroy(world.Find("camera"));
    Feed({-5, 0}, false);
    EXPECT_EQ(Frame(), (Log{"cover#2.Up", "cover#2.Exit"}));
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerDispatchTest, HandlersMayDestroyDeactivateOrClearTheScene) {
    // A click that destroys its own button: its other components still hear that click, then
    // nothing more, and the next frame no longer finds it.
    left->AddComponent<Listener>(&log, "#2");
    left->GetComponent<Listener>()->action = [&](const std::string& event) {
        if (event == "Click") world.Destroy(left);
    };
    Feed({-5, 0}, true);
    Feed({-5, 0}, false);
    Frame();
    EXPECT_EQ(Frame(), (Log{"left.Up", "left#2.Up", "left.Click", "left#2.Click"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(world.Get<PointerSystem>().hovered(), nullptr);

    // Entering a button that switches itself off: its later components do not hear it.
    right->AddComponent<Listener>(&log, "#2");
    right->GetComponent<Listener>()->action = [&](const std::string& event) {
        if (event == "Enter") right->SetActive(false);
    };
    Feed({5, 0}, false);
    EXPECT_EQ(Frame(), (Log{"right.Enter"}));
    EXPECT_EQ(Frame(), Log{});

    // A press that loads another scene frees everything at once, the pressed object included.
    GameObject* menu = MakeButton("menu", {0, 0});
    world.DontDestroyOnLoad(world.Find("camera"));
    menu->GetComponent<Listener>()->action = [&](const std::string& event) {
        if (event == "Down") world.ClearSceneObjects();
    };
    Feed({0, 0}, true);
    EXPECT_EQ(Frame(), (Log{"menu.Enter", "menu.Down"}));
    EXPECT_EQ(world.Get<PointerSystem>().pressedObject(), nullptr);
    EXPECT_EQ(world.Get<PointerSystem>().hovered(), nullptr);
    MakeButton("next", {0, 0});
    Feed({0, 0}, false);
    EXPECT_EQ(Frame(), (Log{"next.Enter"}));  // the freed press gets no release
}

TEST_F(PointerDispatchTest, APerspectiveCameraFindsObjectsOnThePlaneZeroToo) {
    world.Find("camera")->GetComponent<Camera>()->orthographic = false;
    const float halfHeight = 10 * std::tan(30 * kDegToRad);
    // At depth 10 the view is halfHeight * 2 (the aspect) units to each side of the centre.
    const float pixelX = 100 + 5 / (halfHeight * 2) * 100;
    world.Get<PointerSystem>().Feed({{pixelX, 50}, true});
    EXPECT_EQ(Frame(), (Log{"right.Enter", "right.Down"}));
    EXPECT_NEAR(right->GetComponent<Listener>()->last.worldPosition.x, 5, 1e-3);
}
