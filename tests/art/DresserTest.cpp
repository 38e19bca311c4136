// The dresser learns of parts made after the scene was dressed from the world's "component
// added" event and dresses them at the end of the frame they were made in.
#include <gtest/gtest.h>

#include "ArtScene.h"
#include "art/GirlArt.h"
#include "platform/scene/GameObject.h"
#include "progress/TamoFlower.h"

namespace {

// Looks at an object's components once, late in the next frame (after the dresser, made
// before it), while the object still exists.
struct LateLook : platform::Component {
    platform::GameObject* watched = nullptr;
    bool looked = false;
    bool dressed = false;

    void LateUpdate() override {
        if (watched == nullptr) return;
        for (const auto& component : watched->components()) {
            dressed = dressed || dynamic_cast<art::HornFlowerArt*>(component.get()) != nullptr;
        }
        looked = true;
        watched = nullptr;  // freed at this frame's end
    }
};

}  // namespace

TEST(SceneArtDresser, APartMadeLaterIsDressedOnceAtTheEndOfItsFrame) {
    ArtScene scene(0, 4);
    platform::World& world = scene.world();
    platform::GameObject* flower = world.Create("LateFlower");
    flower->AddComponent<TamoFlower>();
    EXPECT_EQ(flower->GetComponent<art::HornFlowerArt>(), nullptr) << "waits for the frame's end";
    scene.Frames(1);
    EXPECT_EQ(flower->GetComponents<art::HornFlowerArt>().size(), 1u);
    scene.Frames(2);
    EXPECT_EQ(flower->GetComponents<art::HornFlowerArt>().size(), 1u) << "nothing is dressed twice";
}

TEST(SceneArtDresser, APartDestroyedBeforeItsFramesEndIsLeftUndressed) {
    ArtScene scene(0, 4);
    platform::World& world = scene.world();
    platform::GameObject* flower = world.Create("BriefFlower");
    flower->AddComponent<TamoFlower>();
    world.Destroy(flower);
    auto* look = world.Create("Look")->AddComponent<LateLook>();
    look->watched = flower;
    scene.Frames(2);
    ASSERT_TRUE(look->looked);
    EXPECT_FALSE(look->dressed);
}
