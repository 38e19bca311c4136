// A press where a cell is drawn reaches that cell: the window's mouse and touch events go
// through the same camera the art is drawn with, in landscape, portrait and high-DPI windows.
#include <gtest/gtest.h>

#include <SDL.h>

#include "ArtScene.h"
#include "art/BackgroundArt.h"
#include "art/CameraFit.h"
#include "board/XBackground.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/PointerTranslator.h"
#include "platform/scene/GameObject.h"
#include "round/RoundPointer.h"
#include "scenes/GameScene.h"

namespace {

struct WindowShape {
    const char* name;
    int pixelsWide, pixelsHigh;
    float dpiScale;  // drawable pixels per window unit
};

// The view of the cell under the pointer, as the round's point query finds it.
const platform::GameObject* ViewUnderPointer(ArtScene& scene) {
    platform::Collider2D* hit = RoundPointer::ColliderUnder(scene.world());
    return hit != nullptr ? hit->gameObject() : nullptr;
}

const platform::GameObject* ViewOf(ArtScene& scene, int row, int col) {
    const auto at = CellViewWorldPosition(scene.world(), row, col);
    if (!at) return nullptr;
    for (XBackground* view : scene.world().FindObjectsOfType<XBackground>()) {
        const platform::Vec3 p = view->transform().position();
        if (p.x == at->x && p.y == at->y) return view->gameObject();
    }
    return nullptr;
}

SDL_Event MouseButton(Uint32 type, platform::Vec2 window) {
    SDL_Event event{};
    event.type = type;
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = static_cast<int>(window.x);
    event.button.y = static_cast<int>(window.y);
    return event;
}

SDL_Event Finger(Uint32 type, platform::Vec2 normalized) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 7;
    event.tfinger.x = normalized.x;
    event.tfinger.y = normalized.y;
    return event;
}

}  // namespace

TEST(PointerMapping, PressesOnDrawnCellsFindThoseCellsInEveryWindowShape) {
    const WindowShape shapes[] = {
        {"landscape", 1280, 720, 1},      {"portrait", 720, 1280, 1}, {"square", 900, 900, 1},
        {"wide high-DPI", 2560, 1440, 2}, {"small", 640, 360, 1},
    };
    const int cells[][2] = {{0, 0}, {0, 5}, {6, 0}, {6, 5}, {3, 2}};
    for (const WindowShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ArtScene scene(0, 4);
        scene.Settle();  // undrawn, which is quicker
        ASSERT_TRUE(scene.UseOffscreen(shape.pixelsWide, shape.pixelsHigh));
        scene.Frames(3);  // the camera has fitted itself to the window
        const platform::Vec2 pixels{static_cast<float>(shape.pixelsWide), static_cast<float>(shape.pixelsHigh)};
        const platform::Vec2 window = pixels * (1 / shape.dpiScale);
        platform::PointerTranslator translator;
        auto& pointer = scene.world().Get<platform::PointerSystem>();
        for (const auto& [row, col] : cells) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            const auto drawn = scene.CellPixel(row, col);  // where the art put it, from the top left
            ASSERT_TRUE(drawn.has_value());
            ASSERT_GT(drawn->x, 0);
            ASSERT_LT(drawn->x, pixels.x);
            ASSERT_GT(drawn->y, 0);
            ASSERT_LT(drawn->y, pixels.y);
            const platform::GameObject* view = ViewOf(scene, row, col);
            ASSERT_NE(view, nullptr);

            auto mouse =
                translator.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, *drawn * (1 / shape.dpiScale)), window, pixels);
            ASSERT_TRUE(mouse.has_value());
            pointer.Feed(*mouse);
            scene.Frames(1);
            EXPECT_EQ(ViewUnderPointer(scene), view) << "mouse";
            pointer.Feed(
                *translator.Translate(MouseButton(SDL_MOUSEBUTTONUP, *drawn * (1 / shape.dpiScale)), window, pixels));
            scene.Frames(1);

            auto touch = translator.Translate(Finger(SDL_FINGERDOWN, {drawn->x / pixels.x, drawn->y / pixels.y}),
                                              window, pixels);
            ASSERT_TRUE(touch.has_value());
            pointer.Feed(*touch);
            scene.Frames(1);
            EXPECT_EQ(ViewUnderPointer(scene), view) << "touch";
            pointer.Feed(*translator.Translate(Finger(SDL_FINGERUP, {drawn->x / pixels.x, drawn->y / pixels.y}), window,
                                               pixels));
            scene.Frames(1);
        }
    }
}

TEST(WindowLayout, TallWindowsStackTheRoundWithReadableCellsWideOnesKeepTheScene) {
    struct Case {
        const char* name;
        int pixelsWide, pixelsHigh;
        bool portrait;
        float cellPixels;  // at least this far from one cell to the next
    };
    const Case cases[] = {{"landscape", 1280, 720, false, 48}, {"portrait", 720, 1280, true, 64},
                          {"square", 900, 900, false, 40},     {"small", 800, 600, false, 40},
                          {"very wide", 2560, 720, false, 48}, {"very tall", 600, 1400, true, 56}};
    float landscapePitch = 0;  // the first case's
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtScene scene(0, 7);
        scene.Settle();
        const auto builtAt = CellViewWorldPosition(scene.world(), 0, 0);
        ASSERT_TRUE(builtAt.has_value());
        ASSERT_TRUE(scene.UseOffscreen(c.pixelsWide, c.pixelsHigh));
        scene.Frames(3);
        auto* fit = scene.world().FindObjectOfType<art::CameraFit>(true);
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->portrait(), c.portrait);
        const auto movedTo = CellViewWorldPosition(scene.world(), 0, 0);
        EXPECT_EQ(movedTo->x != builtAt->x || movedTo->y != builtAt->y, c.portrait) << "the board moved";
        const auto corner = scene.CellPixel(0, 0), across = scene.CellPixel(0, 1);
        ASSERT_TRUE(corner && across);
        const float pitch = across->x - corner->x;
        EXPECT_GE(pitch, c.cellPixels) << "a cell's width in pixels";
        if (c.pixelsWide == 1280) landscapePitch = pitch;
        if (c.portrait) {
            // The displays' words are drawn in world units, as the cells are: no smaller than in
            // a landscape window; and the board spans most of the width.
            EXPECT_GE(pitch, landscapePitch);
            const auto last = scene.CellPixel(0, 5);
            ASSERT_TRUE(last.has_value());
            EXPECT_GE(last->x - corner->x + pitch, 0.6f * static_cast<float>(c.pixelsWide)) << "the board's width";
        }
        // The statues, the girl, the board and the displays all stand within the view.
        const platform::Vec2 span = fit->LayoutSpan();
        const art::ViewRect view = art::CameraView(scene.world());
        EXPECT_GE(span.x, view.min.x);
        EXPECT_LE(span.y, view.max.x);
    }
}

TEST(WindowLayout, ANarrowViewSlidesToTheMiddleOfTheRoundBeforeItGrows) {
    struct Case {
        const char* name;
        float aspect, cameraX;
        platform::Vec2 span;
        float x, size;
    };
    // A view of size 5 and aspect 1 is 10 wide; the layout puts the camera at 0.
    const Case cases[] = {
        {"fits where it stands", 1, 0, {-4, 4}, 0, 5},
        {"fits once it slides, no further", 1, 0, {-7, 1}, -2, 5},
        {"too wide: centred and grown", 1, 0, {-9, 5}, -2, 7},
        {"no span", 1, 0.5f, {0, 0}, 0.5f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const art::CameraFit::Fit fit = art::CameraFit::FitAcross(5, c.aspect, c.cameraX, c.span, 0);
        EXPECT_FLOAT_EQ(fit.x, c.x);
        EXPECT_FLOAT_EQ(fit.size, c.size);
    }
}
