/*
 * Sets up what the animator tests share: a world stepped by hand, and in it one critter with its
 * animator and event counter. The constructor has these loaded before the test body starts, and
 * further critters can be added with the same parts. Results are read back from the counter's
 * calls and order, and from one log that all Watcher instances write to.
 */
#pragma once
// A critter object playing data/anim/Example.json, with a component that counts the
// operations its animation events call and a state behaviour that logs what it sees.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"

namespace anim_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class EventCounter : public platform::Component {
public:
    void Listen(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            // The lambda keeps its own string, since it is called after Listen has returned. It
            // counts through this, so the component must still exist when the operation is called.
            DefineOperation(name, [this, n = std::string(name)] {
                ++calls[n];
                order.push_back(n);
            });
        }
    }
    int Count(const std::string& name) const {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }
    std::map<std::string, int> calls;
    std::vector<std::string> order;
};

// Logs "<object>:<call><count> L<layer>"; the count is per instance, so shared instances show.
class Watcher : public platform::StateBehaviour {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnStateEnter(platform::Animator& a, int layer) override { Write(a, "enter", ++enters_, layer); }
    void OnStateUpdate(platform::Animator& a, int layer) override { Write(a, "update", ++updates_, layer); }
    void OnStateExit(platform::Animator& a, int layer) override { Write(a, "exit", ++exits_, layer); }

private:
    static void Write(platform::Animator& a, const char* call, int count, int layer) {
        Log().push_back(a.gameObject()->name() + ":" + call + std::to_string(count) + " L" + std::to_string(layer));
    }
    int enters_ = 0, updates_ = 0, exits_ = 0;
};

class ExampleAnimator : public ::testing::Test {
protected:
    ExampleAnimator() {
        platform::Resources::SetRoot(TAMO_DATA_DIR);
        platform::Animator::RegisterBehaviour("ExampleWatcher", [] { return std::make_unique<Watcher>(); });
        // The log is static and outlives each test, so it is emptied before the first critter
        // loads and can write to it.
        Watcher::Log().clear();
        animator = MakeCritter("critter", &events);
    }

    platform::Animator* MakeCritter(const std::string& name, EventCounter** counter = nullptr) {
        platform::GameObject* object = world.Create(name);
        auto* listener = object->AddComponent<EventCounter>();
        listener->Listen({"Bounce", "Land", "PopStart", "Popped"});
        if (counter) *counter = listener;
        auto* a = object->AddComponent<platform::Animator>();
        // An ASSERT would return without a value, which this function cannot do, so a failed load
        // is noted and the pointer still returned.
        EXPECT_TRUE(a->LoadController("anim/Example"));
        return a;
    }

    void Run(float seconds) {
        // Rounded, because the float division can land just under a whole number and cutting it
        // off would lose a frame: 0.55 s gives 33 frames.
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) world.Step(kFrame);
    }

    platform::World world;
    EventCounter* events = nullptr;
    platform::Animator* animator = nullptr;
};

}  // namespace anim_test
