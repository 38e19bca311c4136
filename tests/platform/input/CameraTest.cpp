/*
 * Checks how a camera turns pixels into world points and back, and which camera counts as the main
 * one. Each test builds a fresh World, and the expected points follow from the camera's position,
 * the depth and the view height. Screen points count pixels from the bottom left, and their z is
 * the distance in front of the camera. The last two tests cover state outside a single camera: the
 * screen size shared through PointerSystem, and the tag, enabled and active states that
 * Camera::main goes by.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/input/Camera.h"
#include "platform/input/PointerSystem.h"
#include "platform/scene/World.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

Camera* MakeCamera(World& world, Vec3 position, bool orthographic, const char* tag = "Untagged") {
    GameObject* object = world.Create("camera");
    object->SetTag(tag);
    object->transform().localPosition = position;
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->SetScreenSize(1920, 1080);
    return camera;
}

}  // namespace

TEST(CameraTest, OrthographicViewSpansItsSizeAroundTheCamera) {
    World world;
    Camera* camera = MakeCamera(world, {0, 0, -10}, true);
    ExpectNear(camera->ScreenToWorldPoint({960, 540, 10}), {0, 0, 0});
    // The view reaches 5 units above the centre, so half its width is 5 * 16 / 9, about 8.89.
    // Depth 10 from z = -10 lands on z = 0.
    ExpectNear(camera->ScreenToWorldPoint({1920, 1080, 10}), {5 * 16 / 9.f, 5, 0});
    // Depth 4 gives z = -10 + 4 = -6, while x and y keep the full half extents because an
    // orthographic view does not widen.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 4}), {-5 * 16 / 9.f, -5, -6});
    ExpectNear(camera->WorldToScreenPoint({0, -5, 0}), {960, 0, 10});
    EXPECT_FLOAT_EQ(camera->aspect(), 16 / 9.f);
}

TEST(CameraTest, PerspectiveViewWidensWithDepth) {
    World world;
    Camera* camera = MakeCamera(world, {0, 0, -10}, false);
    // Half of the vertical field of view is 30 degrees, so at depth 10 the top edge lies 10 *
    // tan(30), about 5.77 units, above the centre.
    const float halfHeightAtTen = 10 * std::tan(30 * kDegToRad);
    ExpectNear(camera->ScreenToWorldPoint({960, 1080, 10}), {0, halfHeightAtTen, 0});
    ExpectNear(camera->ScreenToWorldPoint({960, 1080, 20}), {0, 2 * halfHeightAtTen, 10});
    ExpectNear(camera->WorldToScreenPoint({0, halfHeightAtTen, 0}), {960, 1080, 10});

    const auto onPlane = camera->ScreenToPlanePoint({960, 1080});
    ASSERT_TRUE(onPlane.has_value());
    ExpectNear(*onPlane, {0, halfHeightAtTen, 0});
    const Ray ray = camera->ScreenPointToRay({960, 540});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera's own position.
    ExpectNear(ray.origin, {0, 0, -10 + camera->nearClipPlane});
}

namespace {
struct RoundTripCase {
    bool orthographic;
    Vec3 position;
    float rotationZ;
    Vec3 world;
};
}  // namespace

TEST(CameraTest, ScreenAndWorldRoundTrip) {
    const RoundTripCase cases[] = {
        {true, {0, 0, -10}, 0, {3, -2, 0}},   {true, {4, 7, -10}, 0, {-6, 1, 2.5f}},
        {true, {1, 1, -10}, 30, {2, 3, 0}},   {false, {0, 0, -10}, 0, {3, -2, 0}},
        {false, {2, -3, -15}, 0, {-4, 5, 5}}, {false, {0, 0, -10}, -20, {1, 2, 0}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.orthographic ? "orthographic" : "perspective") << " at " << c.position.x
                                        << "," << c.position.y << " turned " << c.rotationZ);
        World world;
        Camera* camera = MakeCamera(world, c.position, c.orthographic);
        camera->gameObject()->transform().localEulerAngles = {0, 0, c.rotationZ};
        const Vec3 screen = camera->WorldToScreenPoint(c.world);
        // Depth equals the plain difference in z only because the cases turn the camera about z
        // alone; the second one gives 2.5 + 10 = 12.5.
        EXPECT_NEAR(screen.z, c.world.z - c.position.z, 1e-3);
        ExpectNear(camera->ScreenToWorldPoint(screen), c.world);
        // ScreenToPlanePoint meets the plane z = 0 by default, so only points lying on it can come
        // back unchanged.
        if (c.world.z == 0) {
            const auto onPlane = camera->ScreenToPlanePoint(screen.xy());
            ASSERT_TRUE(onPlane.has_value());
            ExpectNear(*onPlane, c.world);
        }
    }
}

TEST(CameraTest, APlaneTheCameraCannotSeeHasNoPoint) {
    World world;
    Camera* camera = MakeCamera(world, {0, 0, -10}, false);
    EXPECT_FALSE(camera->ScreenToPlanePoint({960, 540}, -20).has_value());  // behind it
    camera->gameObject()->transform().localEulerAngles = {0, 90, 0};        // looking along +x
    // The view direction now runs parallel to the plane z = 0, so the two never meet.
    EXPECT_FALSE(camera->ScreenToPlanePoint({960, 540}, 0).has_value());
}

TEST(CameraTest, ScreenSizeComesFromThePointerSystemUntilTheCameraHasItsOwn) {
    World world;
    GameObject* object = world.Create("camera");
    auto* camera = object->AddComponent<Camera>();
    world.Get<PointerSystem>().SetScreenSize(600, 800);
    EXPECT_EQ(camera->pixelWidth(), 600);
    EXPECT_FLOAT_EQ(camera->aspect(), 0.75f);
    // A new camera is orthographic with a half height of 5, so the half width is 5 * 0.75 = 3.75.
    // It stands at the origin, hence z = 10.
    ExpectNear(camera->ScreenToWorldPoint({600, 800, 10}), {3.75f, 5, 10});

    LogCapture log;
    camera->SetScreenSize(0, 100);
    world.Get<PointerSystem>().SetScreenSize(-5, 100);
    EXPECT_TRUE(log.Contains("ignores a screen size of 0 x 100 pixels"));
    EXPECT_TRUE(log.Contains("The screen size of -5 x 100 pixels is ignored"));
    // Neither refused size replaces anything: the camera still has none of its own and reads the
    // last good 600 x 800.
    EXPECT_EQ(camera->pixelWidth(), 600);
    camera->SetScreenSize(1000, 500);
    EXPECT_EQ(camera->pixelHeight(), 500);
}

TEST(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    World world;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera(world, {}, true);
    Camera* second = MakeCamera(world, {}, true);
    EXPECT_EQ(Camera::main(), first);
    Camera* tagged = MakeCamera(world, {}, true, "MainCamera");
    EXPECT_EQ(Camera::main(world), tagged);

    // Disabling the component and deactivating the object each rule a camera out, which leaves
    // only the second.
    tagged->SetEnabled(false);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // Enabled again, the tagged camera would win once more, so the next check shows that
    // destroying its object alone takes it out.
    tagged->SetEnabled(true);
    world.Destroy(tagged->gameObject());
    EXPECT_EQ(Camera::main(), second);  // at once, though it is freed only at the end of the frame
    world.Step(1 / 60.f);
    second->gameObject()->SetTag("MainCamera");
    first->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), second);
}
