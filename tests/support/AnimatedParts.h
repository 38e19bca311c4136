#pragma once
// A quiet headless engine on the game's data for testing single parts that play animations:
// give an object an animator from a controller file, and run the frames of some seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace test_support {

class AnimatedParts : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetEcho(false); }
    platform::Animator* Animated(platform::GameObject* object, const char* controller) {
        auto* animator = object->AddComponent<platform::Animator>();
        EXPECT_TRUE(animator->LoadController(controller));
        return animator;
    }
    void Run(float seconds) { engine.RunFrames(std::lround(seconds * 60.0f)); }
    platform::Engine engine{platform::EngineOptions{true, TAMO_DATA_DIR}};
};

}  // namespace test_support
