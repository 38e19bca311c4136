/*
 * Drives a World frame by frame and checks when a requested scene replaces the active one and who
 * hears of it. LoadScene and LoadSceneAsync only occupy one pending slot; the swap comes at the
 * end of a later or the current Step, which runs the builder, then activeSceneChanged, sceneLoaded
 * and an operation's completion. The fixture's builders and listeners write into one trace, so a
 * test clears it after its set-up and then compares the complete order. LoadFirstScene takes
 * effect inside the call, and is refused once a frame has run or a scene is active.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"

using namespace platform;

namespace {

constexpr float kFrame = 1 / 60.f;

// Asks for a scene from inside a frame, as game code does.
class Loader : public Component {
public:
    // Empty means there is nothing to ask for.
    std::string scene;

protected:
    void Update() override {
        if (!scene.empty()) SceneManager::Current().LoadScene(scene);
        // Cleared whether or not the load was accepted, so one assignment makes one request
        // instead of one per frame.
        scene.clear();
    }
};

// The world is declared before the reference taken from it, since members are initialised in that
// order. Builders and listeners capture this, so they write into the trace of the running test.
class SceneManagerTest : public ::testing::Test {
protected:
    World world;
    SceneManager& scenes = world.Get<SceneManager>();
    LogCapture log;
    std::vector<std::string> trace;

    SceneManagerTest() {
        // Each scene makes one object named after it and one child under it.
        for (const char* name : {"Intro-Narrative", "GameScene", "End-Narrative"}) {
            // The name is captured as a pointer; it points at a string literal, so it stays valid
            // after the loop when the builder runs.
            scenes.Register(name, [this, name](World& w) {
                trace.push_back(std::string("build ") + name);
                // The inner Create runs first because its result is the parent argument. Only the
                // object named after the scene is a root, which keeps Roots() to one entry per
                // scene.
                w.Create("child", w.Create(name));
            });
        }
        scenes.activeSceneChanged.Add([this](const std::string& from, const std::string& to) {
            // The active name is read inside the callback, which proves that the manager has
            // already switched when listeners are told.
            trace.push_back("changed " + from + ">" + to + " active " + scenes.ActiveSceneName());
        });
        scenes.sceneLoaded.Add([this](const std::string& name) { trace.push_back("loaded " + name); });
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Children do not appear here, so tests look for them with Find.
    std::vector<std::string> Roots() const {
        std::vector<std::string> names;
        for (GameObject* root : world.RootObjects()) names.push_back(root->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

// Follows three swaps in a row: one asked for by a component, one by the test between frames, and
// one for the scene that is already active.
TEST_F(SceneManagerTest, SyncLoadSwapsTheSceneAtTheFramesEndKeepingKeptObjects) {
    GameObject* loader = world.Create("GameLoader");
    world.Create("kept child", loader);
    // Only the parent is marked as kept; the child outlives the swap because it hangs below it.
    world.DontDestroyOnLoad(loader);
    world.Create("old scene object");
    // Read before the load, so that the check is on the step of one per swap and not on a fixed
    // number.
    const int oldSceneId = world.sceneId();

    loader->AddComponent<Loader>()->scene = "Intro-Narrative";
    Step();  // asked for in Update, swapped in at the end of the same frame
    EXPECT_EQ(scenes.ActiveSceneName(), "Intro-Narrative");
    EXPECT_EQ(Roots(), (Names{"GameLoader", "Intro-Narrative"}));
    EXPECT_NE(world.Find("kept child"), nullptr);
    EXPECT_EQ(world.sceneId(), oldSceneId + 1);
    // No scene was active before, so the name to the left of ">" is empty.
    EXPECT_EQ(trace, (Names{"build Intro-Narrative", "changed >Intro-Narrative active Intro-Narrative",
                            "loaded Intro-Narrative"}));

    trace.clear();
    ASSERT_TRUE(scenes.LoadScene("GameScene"));
    EXPECT_EQ(world.Find("Intro-Narrative")->name(), "Intro-Narrative");  // not before the frame's end
    Step();
    EXPECT_EQ(Roots(), (Names{"GameLoader", "GameScene"}));
    // Both scenes make an object called "child". Finding one whose parent is GameScene shows that
    // the old scene's child left with its root.
    EXPECT_EQ(world.Find("child")->parent()->name(), "GameScene");
    EXPECT_EQ(trace,
              (Names{"build GameScene", "changed Intro-Narrative>GameScene active GameScene", "loaded GameScene"}));

    trace.clear();
    // The static form takes no manager, yet reaches the one this fixture holds, as the trace and
    // Roots() then show.
    ASSERT_TRUE(SceneManager::Load("GameScene"));  // the same scene again is built afresh
    Step();
    EXPECT_EQ(Roots(), (Names{"GameLoader", "GameScene"}));
    EXPECT_EQ(trace.front(), "build GameScene");
    EXPECT_EQ(SceneManager::ActiveName(), "GameScene");
}

TEST_F(SceneManagerTest, UnknownNamesAreToldAndChangeNothing) {
    scenes.LoadScene("Intro-Narrative");
    Step();
    trace.clear();
    EXPECT_FALSE(scenes.HasScene("LevelSelect"));
    EXPECT_FALSE(scenes.LoadScene("LevelSelect"));
    EXPECT_EQ(scenes.LoadSceneAsync("LevelSelect"), nullptr);
    // One message from LoadScene and one from LoadSceneAsync; asking HasScene adds none.
    EXPECT_EQ(log.Count("Scene \"LevelSelect\" is not registered; nothing was loaded"), 2);
    EXPECT_FALSE(scenes.IsLoading());
    // Five frames are more than the three a default asynchronous load takes, so a load accepted by
    // mistake would show by now.
    Step(5);
    EXPECT_EQ(scenes.ActiveSceneName(), "Intro-Narrative");
    EXPECT_EQ(Roots(), Names{"Intro-Narrative"});
    EXPECT_TRUE(trace.empty());
}

TEST_F(SceneManagerTest, RegisteringAgainReplacesTheBuilderAndBadEntriesAreRefused) {
    // This builder makes a root with a different name, so Roots() tells which of the two builders
    // ran.
    scenes.Register("GameScene", [](World& w) { w.Create("new map"); });
    EXPECT_TRUE(log.Contains("\"GameScene\" was registered again"));
    // An empty name and an empty builder are both turned away, and neither leaves an entry that
    // HasScene would find.
    scenes.Register("", [](World&) {});
    scenes.Register("NoBuilder", nullptr);
    EXPECT_FALSE(scenes.HasScene(""));
    EXPECT_FALSE(scenes.HasScene("NoBuilder"));
    scenes.LoadScene("GameScene");
    Step();
    EXPECT_EQ(Roots(), Names{"new map"});
}

TEST_F(SceneManagerTest, AsyncLoadTakesItsFramesThenActivates) {
    scenes.LoadScene("Intro-Narrative");
    Step();
    trace.clear();
    auto op = scenes.LoadSceneAsync("GameScene");
    ASSERT_TRUE(op);
    op->OnComplete([&](AsyncOperation& done) {
        // Records the state as the callback sees it: the operation already counts as done when
        // completion is told.
        trace.push_back("complete " + done.sceneName() + (done.isDone() ? " done" : " not done"));
    });
    EXPECT_EQ(op->progress(), 0.0f);

    std::vector<float> progress;
    for (int frame = 0; frame < 2; ++frame) {
        Step();
        progress.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(scenes.ActiveSceneName(), "Intro-Narrative");
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);

    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(Roots(), Names{"GameScene"});
    // The builder's entry comes after the two waiting frames, so the new objects are made at
    // activation and not while progress is counting.
    EXPECT_EQ(trace, (Names{"build GameScene", "changed Intro-Narrative>GameScene active GameScene", "loaded GameScene",
                            "complete GameScene done"}));
    bool late = false;
    // A callback added to a finished operation is called within OnComplete itself; no Step lies
    // between this line and the check.
    op->OnComplete([&](AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(SceneManagerTest, HeldActivationWaitsAtNinetyPercentUntilAllowed) {
    scenes.LoadScene("Intro-Narrative");
    Step();
    // With two loading frames each adds 0.9 / 2 = 0.45.
    scenes.SetLoadingFrames(2);
    auto op = SceneManager::LoadAsync("GameScene");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    bool completed = false;
    op->OnComplete([&](AsyncOperation&) { completed = true; });

    Step();
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    // The first of these ten frames brings 0.45 up to 0.9; the other nine must leave it there,
    // with the old scene still in place.
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    }
    EXPECT_FALSE(op->isDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(scenes.ActiveSceneName(), "Intro-Narrative");
    EXPECT_NE(world.Find("Intro-Narrative"), nullptr);

    op->allowSceneActivation = true;
    // One frame is enough after the release, as the loading frames were already used up.
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
    EXPECT_EQ(world.Find("Intro-Narrative"), nullptr);
}

// Zero frames does not mean at once: the operation is still unfinished when the call returns and
// needs one Step.
TEST_F(SceneManagerTest, ZeroLoadingFramesActivatesAtTheFirstFramesEnd) {
    scenes.SetLoadingFrames(0);
    auto op = scenes.LoadSceneAsync("End-Narrative");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.ActiveSceneName(), "End-Narrative");
}

TEST_F(SceneManagerTest, ALoadWhileAnotherIsPendingIsRefusedAndTheFirstGoesOn) {
    scenes.LoadScene("Intro-Narrative");
    Step();
    auto op = scenes.LoadSceneAsync("GameScene");
    ASSERT_TRUE(op);
    // Holding activation keeps the slot occupied for as long as the test needs; four frames pass
    // the default three, so progress rests at 0.9.
    op->allowSceneActivation = false;
    Step(4);

    EXPECT_EQ(scenes.LoadSceneAsync("End-Narrative"), nullptr);
    EXPECT_FALSE(scenes.LoadScene("End-Narrative"));
    // One message from each kind of load, naming both the refused scene and the one that holds the
    // slot.
    EXPECT_EQ(log.Count("Scene \"End-Narrative\" was not loaded: the scene \"GameScene\" is still loading"), 2);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
    EXPECT_FALSE(scenes.IsLoading());

    // A pending synchronous load holds the slot just the same.
    ASSERT_TRUE(scenes.LoadScene("End-Narrative"));
    EXPECT_EQ(scenes.LoadSceneAsync("Intro-Narrative"), nullptr);
    Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "End-Narrative");
}

TEST_F(SceneManagerTest, ALoadAskedForWhileASceneIsAnnouncedRunsAtALaterFrame) {
    scenes.sceneLoaded.Add([this](const std::string& name) {
        if (name == "Intro-Narrative") {
            // The load is accepted, so the slot is already free while sceneLoaded is being told.
            // The name check keeps the second announcement from asking again.
            EXPECT_TRUE(scenes.LoadScene("GameScene"));
        }
    });
    scenes.LoadScene("Intro-Narrative");
    Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "Intro-Narrative");
    // The new request waits for the next Step instead of swapping scenes inside the swap that is
    // being announced.
    EXPECT_TRUE(scenes.IsLoading());
    Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
}

TEST_F(SceneManagerTest, TheNewScenesObjectsStartAtTheNextFrame) {
    struct Starter : Component {
        int* starts = nullptr;
        void Start() override { ++*starts; }
    };
    int starts = 0;
    // The pointer is set after AddComponent returns, so Start must not run inside that call.
    scenes.Register("Counted", [&starts](World& w) { w.Create("counted")->AddComponent<Starter>()->starts = &starts; });
    scenes.LoadScene("Counted");
    Step();
    // The scene is built at the end of this frame, too late for its components to start in it.
    EXPECT_EQ(starts, 0);
    Step();
    EXPECT_EQ(starts, 1);
}

TEST_F(SceneManagerTest, TheFirstSceneIsActiveAtOnceAndItsObjectsStartAtTheFirstFrame) {
    struct Starter : Component {
        long* startedAt = nullptr;
        void Start() override { *startedAt = world().clock().frameCount; }
    };
    // No frame has the number -1, so a Start that never ran cannot pass for one that did.
    long startedAt = -1;
    scenes.Register("Counted",
                    [&startedAt](World& w) { w.Create("counted")->AddComponent<Starter>()->startedAt = &startedAt; });
    ASSERT_TRUE(scenes.LoadFirstScene("Counted"));
    EXPECT_EQ(scenes.ActiveSceneName(), "Counted");
    EXPECT_FALSE(scenes.IsLoading());
    EXPECT_EQ(Roots(), Names{"counted"});
    Step();
    // The first Step is frame 1, and the objects made before it start in it.
    EXPECT_EQ(startedAt, 1);
}

TEST(SceneManagerFirstSceneTest, OnlyTheFirstSceneLoadsAtOnce) {
    // Each case brings the world into a state in which a first scene must be refused, then names
    // the scene and the message expected.
    struct Case {
        const char* why;
        std::function<void(World&, SceneManager&)> before;
        const char* name;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown name", [](World&, SceneManager&) {}, "Nowhere",
         "Scene \"Nowhere\" is not registered; nothing was loaded"},
        {"a frame ran", [](World& w, SceneManager&) { w.Step(kFrame); }, "GameScene",
         "Scene \"GameScene\" was not loaded as the first scene: frames have run"},
        {"a scene is active", [](World&, SceneManager& m) { m.LoadFirstScene("Intro-Narrative"); }, "GameScene",
         "Scene \"GameScene\" was not loaded as the first scene: the scene \"Intro-Narrative\" is active"},
    };
    for (const Case& c : cases) {
        // A new world for each case, because a frame that ran or a scene that became active would
        // spoil the next one.
        World world;
        SceneManager& scenes = world.Get<SceneManager>();
        scenes.Register("Intro-Narrative", [](World& w) { w.Create("intro"); });
        scenes.Register("GameScene", [](World& w) { w.Create("game"); });
        LogCapture log;
        c.before(world, scenes);
        EXPECT_FALSE(scenes.LoadFirstScene(c.name)) << c.why;
        EXPECT_TRUE(log.Contains(c.message)) << c.why;
        // The refused scene's builder must not have run, not even in part.
        EXPECT_EQ(world.Find("game"), nullptr) << c.why;
    }
}
