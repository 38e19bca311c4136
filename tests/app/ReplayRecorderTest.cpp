// The recorder hears a pad as SDL tells of it: the pad's kind when it comes, its stick's motion at
// the value the game reads, its buttons, and its going; a second pad plays no part.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/Replay.h"
#include "app/Script.h"
#include "app/ScriptDevices.h"
#include "platform/input/InputSystem.h"
#include "support/TestEngine.h"

namespace {

using tamo::PadKind;

class ReplayRecorderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world().Get<platform::InputSystem>().UseSdl(false)); }
    platform::World& world() { return engine_->world(); }

    // SDL's events since the last frame, heard as the window hears them, then a frame.
    std::vector<SDL_Event> Hear(tamo::ReplayRecorder& recorder) {
        std::vector<SDL_Event> heard;
        SDL_PumpEvents();
        for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
            world().Get<platform::InputSystem>().Feed(event);
            recorder.Heard(event);
            heard.push_back(event);
        }
        engine_->Step();
        return heard;
    }

    std::unique_ptr<platform::Engine> engine_ = test_support::MakeSceneTestEngine(1);
    platform::CurrentWorldScope scope_{engine_->world()};
};

bool Has(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

TEST_F(ReplayRecorderTest, WritesThePadsKindItsStickAndItsButtons) {
    for (PadKind kind : {PadKind::Xbox, PadKind::PlayStation, PadKind::Switch, PadKind::Generic}) {
        SCOPED_TRACE(tamo::PadKindName(kind));
        tamo::ReplayRecorder recorder(world(), {"0_1", 1, 1280, 720});
        auto& pad = world().Get<tamo::ScriptDevices>();
        ASSERT_EQ(pad.Connect(kind), std::nullopt);
        Hear(recorder);
        pad.SetStick(1, -1);
        pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
        Hear(recorder);
        pad.SetStick(0, 0);
        Hear(recorder);
        ASSERT_EQ(pad.Disconnect(), std::nullopt);
        Hear(recorder);
        const std::string text = recorder.Text(world().clock().frameCount);
        EXPECT_TRUE(Has(text, std::string("input connect pad ") + tamo::PadKindName(kind))) << text;
        for (const char* line : {"input stick left x 1", "input stick left y -1", "input pad down a",
                                 "input stick left x 0", "input stick left y 0", "input disconnect pad"})
            EXPECT_TRUE(Has(text, line)) << line << " missing from\n" << text;
        // The whole replay reads back as a script.
        EXPECT_FALSE(tamo::ParseScript(text).error);
    }
}

// A stick's value comes back from its line as the very value SDL gave, so the game reads the
// same float again.
TEST_F(ReplayRecorderTest, AStickLineReplaysTheValueSdlGave) {
    tamo::ReplayRecorder recorder(world(), {"0_1", 1, 1280, 720});
    auto& pad = world().Get<tamo::ScriptDevices>();
    ASSERT_EQ(pad.Connect(PadKind::Xbox), std::nullopt);
    Hear(recorder);
    std::vector<Sint16> given;
    for (float x : {0.3f, -0.77f, 0.0001f}) {
        pad.SetStick(x, -x);
        for (const SDL_Event& event : Hear(recorder)) {
            if (event.type == SDL_CONTROLLERAXISMOTION && event.caxis.axis <= SDL_CONTROLLER_AXIS_LEFTY)
                given.push_back(event.caxis.value);
        }
    }
    const auto script = tamo::ParseScript(recorder.Text(world().clock().frameCount));
    ASSERT_FALSE(script.error);
    std::vector<Sint16> replayed;
    for (const tamo::ScriptCommand& command : script.commands) {
        if (command.kind != tamo::ScriptCommand::Kind::InputStick) continue;
        pad.PushAxis(command.code, command.x);
        SDL_Event event;
        ASSERT_EQ(SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERAXISMOTION), 1);
        replayed.push_back(event.caxis.value);
    }
    EXPECT_EQ(replayed, given);
    EXPECT_EQ(given.size(), 6u);
    pad.Disconnect();
}

// Only the first pad to come is followed: a second pad's buttons are not in the replay.
TEST_F(ReplayRecorderTest, ASecondPadPlaysNoPart) {
    tamo::ReplayRecorder recorder(world(), {"0_1", 1, 1280, 720});
    auto& first = world().Get<tamo::ScriptDevices>();
    tamo::ScriptDevices second(world());
    ASSERT_EQ(first.Connect(PadKind::Switch), std::nullopt);
    Hear(recorder);
    ASSERT_EQ(second.Connect(PadKind::Xbox), std::nullopt);
    Hear(recorder);
    second.SetButton(SDL_CONTROLLER_BUTTON_B, true);
    first.SetButton(SDL_CONTROLLER_BUTTON_Y, true);
    Hear(recorder);
    ASSERT_EQ(second.Disconnect(), std::nullopt);
    Hear(recorder);
    const std::string text = recorder.Text(world().clock().frameCount);
    EXPECT_TRUE(Has(text, "input pad down y")) << text;
    EXPECT_FALSE(Has(text, "input pad down b")) << text;
    EXPECT_FALSE(Has(text, "input connect pad xbox")) << text;
    EXPECT_FALSE(Has(text, "input disconnect pad")) << text;
    first.Disconnect();
}

}  // namespace
