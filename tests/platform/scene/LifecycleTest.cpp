/*
 * Records the order in which a World calls its components' lifecycle methods and compares it with
 * the exact list expected. A Recorder on an object appends one entry per call to a shared list. A
 * test creates or changes objects, steps the world, and reads the list, often clearing it first so
 * that only the calls of interest remain. Calls made at once show up before the next Step, and
 * deferred ones only after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/World.h"

using namespace platform;

namespace {

// Shared by all recorders so that calls on different objects land in one sequence. It outlives
// each test, which is why the fixture clears it in SetUp.
std::vector<std::string> gCalls;

// Writes each lifecycle call as "<object>.<call>".
class Recorder : public Component {
public:
    // Lets a test act from inside a frame. It may be empty, and it runs after the Update entry is
    // noted, so whatever it causes is listed after that entry.
    std::function<void(Recorder&)> onUpdate;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { gCalls.push_back(gameObject()->name() + "." + call); }
};

// A single-instance object: a second copy destroys itself at creation.
class Keeper : public Component {
public:
    // The first copy to awake, or null when there is none. It points at a component the world
    // owns, so OnDestroy has to clear it.
    static Keeper* instance;

protected:
    void Awake() override {
        if (instance != nullptr && instance != this) {
            // Destroy takes effect only at the end of the frame, so the return is needed to keep
            // this copy from going on to replace the instance and mark itself to stay.
            world().Destroy(gameObject());
            return;
        }
        instance = this;
        world().DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // The check matters when a surplus copy is destroyed: it must not clear the pointer to the
        // copy that remains.
        if (instance == this) instance = nullptr;
    }
};
Keeper* Keeper::instance = nullptr;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartBeforeTheFirstUpdate) {
    world.Create("a")->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step(1 / 60.f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartOnTheNextFrame) {
    auto* a = world.Create("a")->AddComponent<Recorder>();
    world.Step(1 / 60.f);
    a->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        world.Create("b")->AddComponent<Recorder>();
    };
    gCalls.clear();
    world.Step(1 / 60.f);
    // The new object gets Awake and OnEnable in the middle of a's Update, but no Start, Update or
    // LateUpdate in this frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    gCalls.clear();
    world.Step(1 / 60.f);
    // The calls go phase by phase, not object by object: pending Starts, then every Update, then
    // every LateUpdate, with a before b in the last two.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationToAwake) {
    GameObject* parent = world.Create("p");
    parent->SetActive(false);
    GameObject* child = world.Create("c", parent);
    // The child is active itself but its parent is not, so adding the component calls nothing, and
    // neither does the step below.
    child->AddComponent<Recorder>();
    world.Step(1 / 60.f);
    EXPECT_TRUE(gCalls.empty());
    parent->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    gCalls.clear();
    parent->SetActive(false);
    parent->SetActive(false);  // no second OnDisable
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent changes only the combined state. The child keeps its own flag, so it
    // can return with its parent.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdates) {
    auto* a = world.Create("a")->AddComponent<Recorder>();
    world.Step(1 / 60.f);
    gCalls.clear();
    a->SetEnabled(false);
    // A whole frame passes while the component is disabled and adds nothing to the list. Enabling
    // it again brings OnEnable alone, without another Awake.
    world.Step(1 / 60.f);
    a->SetEnabled(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = world.Create("p");
    parent->AddComponent<Recorder>();
    world.Create("c", parent)->AddComponent<Recorder>();
    world.Step(1 / 60.f);
    gCalls.clear();
    world.Destroy(parent);
    EXPECT_EQ(world.Find("p"), nullptr);  // gone for searches at once
    EXPECT_TRUE(gCalls.empty());          // but its calls come at the end of the frame
    world.Step(1 / 60.f);
    // The parent goes through both of its calls before the child's begin.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, SceneChangesKeepObjectsMarkedToStayAndASecondCopyDestroysItself) {
    world.Create("GameControl")->AddComponent<Keeper>();
    world.Create("Board");
    world.ClearSceneObjects();
    EXPECT_NE(world.Find("GameControl"), nullptr);
    EXPECT_EQ(world.Find("Board"), nullptr);

    // Remembered before the second copy is made, so that the check below can tell the original
    // from a replacement.
    Keeper* first = Keeper::instance;
    GameObject* copy = world.Create("GameControl");
    copy->AddComponent<Keeper>();
    // The step carries out the copy's destruction, and with it the copy's OnDestroy.
    world.Step(1 / 60.f);
    EXPECT_EQ(Keeper::instance, first);
    // Objects start out tagged "Untagged". The board was cleared and the copy destroyed, so only
    // the first object is left to count.
    EXPECT_EQ(world.FindAllWithTag("Untagged").size(), 1u);
}

TEST_F(LifecycleTest, FindsByNameAndTagSkipInactiveObjects) {
    GameObject* xb = world.Create("cell");
    xb->SetTag("XB");
    GameObject* hidden = world.Create("hidden");
    hidden->SetTag("XB");
    hidden->SetActive(false);
    EXPECT_EQ(world.FindAllWithTag("XB"), (std::vector<GameObject*>{xb}));
    EXPECT_EQ(world.Find("hidden"), nullptr);
    // Passing true includes inactive objects in the search by name.
    EXPECT_EQ(world.Find("hidden", true), hidden);
}

TEST_F(LifecycleTest, TheWorldAnnouncesObjectsMadeAndComponentsAddedAfterTheirAwake) {
    std::vector<std::string> seen;
    Connection created = world.objectCreated.Connect([&](GameObject* object) {
        seen.push_back("created " + object->name() + (object->parent() ? " under " + object->parent()->name() : ""));
    });
    Connection added = world.componentAdded.Connect([&](Component* component) {
        // Ending each entry with the latest recorded call shows whether Awake and OnEnable had
        // already run. back() needs a non-empty list, which holds because the root's recorder is
        // noted before the first announcement.
        seen.push_back("added to " + component->gameObject()->name() + " after " + gCalls.back());
    });
    GameObject* root = world.Create("root");
    root->AddComponent<Recorder>();
    GameObject* hidden = world.Create("hidden", root);
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>();  // not awake yet, announced all the same
    // The last entry still names root.OnEnable because the hidden recorder has not been called
    // yet. The second entry shows that an active component is announced after its OnEnable.
    EXPECT_EQ(seen, (std::vector<std::string>{"created root", "added to root after root.OnEnable",
                                              "created hidden under root", "added to hidden after root.OnEnable"}));
    created.Disconnect();
    world.Create("unseen");
    EXPECT_EQ(seen.size(), 4u);
}
