// The cell container's grid layout and the control that freezes it.
#include <gtest/gtest.h>

#include "board/GridLayoutControl.h"
#include "board/GridLayoutGroup.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

// The expected numbers come from centring the grid on the container. Three columns of width 1 with
// gaps of 0.5 span 4, so the centres lie at -1.5, 0 and 1.5. Six tagged children make two rows
// spanning 2.5, with centres at -0.75 and 0.75. The fourth child, views[3], therefore starts the
// upper row.
TEST(GridLayout, PlacesTaggedChildrenFromTheBottomLeftRowByRow) {
    platform::Engine engine;
    platform::World& world = engine.world();
    platform::GameObject* container = world.Create("Grid");
    auto* layout = container->AddComponent<GridLayoutGroup>();
    layout->constraintCount = 3;
    layout->cellSize = {1, 1};
    layout->spacing = {0.5f, 0.5f};
    std::vector<platform::GameObject*> views;
    for (int i = 0; i < 6; ++i) {
        views.push_back(world.Create("Cell", container));
        views.back()->SetTag("XB");
    }
    world.Create("Decoration", container);  // not a cell view: left where it is
    layout->LayoutNow();
    EXPECT_EQ(views[0]->transform().localPosition, (platform::Vec3{-1.5f, -0.75f, 0}));
    EXPECT_EQ(views[2]->transform().localPosition, (platform::Vec3{1.5f, -0.75f, 0}));
    EXPECT_EQ(views[3]->transform().localPosition, (platform::Vec3{-1.5f, 0.75f, 0}));
    EXPECT_EQ(container->FindChild("Decoration")->transform().localPosition, (platform::Vec3{}));
}

// The first step must leave the layout enabled, so that it gets a frame to place its children
// before the control freezes it. The switch-off is checked only after two further steps.
TEST(GridLayout, TheControlSwitchesTheLayoutOffOneFrameAfterItStarts) {
    platform::Engine engine;
    platform::GameObject* container = engine.world().Create("Grid");
    auto* layout = container->AddComponent<GridLayoutGroup>();
    container->AddComponent<GridLayoutControl>();
    engine.Step();
    EXPECT_TRUE(layout->enabled());
    engine.Step();
    engine.Step();
    EXPECT_FALSE(layout->enabled());
}
