#pragma once
// The world: every scene object, the game clock, the routines and the engine's systems, and
// the frame that runs them in a fixed order:
//   1. input: devices are polled, pointer and action events dispatched     (Phase::Input)
//   2. physics at the fixed rate, as often as game time asks: FixedUpdate,  (Phase::FixedStep)
//      then the bodies
//   3. Start for components made since the last frame, then Update
//   4. routines waiting for a frame, seconds or a condition; then delayed calls
//   5. tweens, then animators                                               (Phase::Tweens, Phase::Animators)
//   6. LateUpdate; draw (Phase::Draw); routines waiting for the end of the frame; destroyed
//      objects go; background loads are polled (Phase::Loads)
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Activity.h"
#include "platform/scene/GameObject.h"

namespace platform {

struct Clock {
    double time = 0;      // game seconds since the world began (scaled)
    float deltaTime = 0;  // game seconds of this frame
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;  // physics runs at 50 Hz
    double fixedTime = 0;
    long frameCount = 0;  // frames begun; 0 before the first
    bool inFixedStep = false;
};

enum class Phase { Input, FixedStep, Tweens, Animators, Draw, Loads };

// An engine service that the frame calls at its phases (tweens, animators, physics, input...).
class System {
public:
    virtual ~System() = default;
    virtual void OnPhase(Phase phase, World& world) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in on this thread: the one stepping, else the most recently made
    // one that still exists (or the one a CurrentWorldScope names).
    static World& Current();
    static World* CurrentOrNull();

    GameObject* Create(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);    // at the end of the frame, with all its children
    void Destroy(Component* component);  // at the end of the frame
    void DontDestroyOnLoad(GameObject* object);
    // Destroys every object of the scene that is not kept across scene changes (now).
    void ClearSceneObjects();
    int sceneId() const { return sceneId_; }
    void SetSceneId(int id) { sceneId_ = id; }

    // Active objects only (unless asked); objects waiting to be destroyed are never found.
    GameObject* Find(std::string_view name, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c == nullptr || c->destroyPending_) continue;
            if (!includeInactive && !c->isActiveAndEnabled()) continue;
            if (auto* t = ComponentAs<T>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components_) {
            if (c == nullptr || c->destroyPending_) continue;
            if (!includeInactive && !c->isActiveAndEnabled()) continue;
            if (auto* t = ComponentAs<T>(c)) found.push_back(t);
        }
        return found;
    }
    std::vector<GameObject*> RootObjects() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // One frame of `unscaledDelta` seconds.
    void Step(float unscaledDelta);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    RoutineScheduler& routines() { return routines_; }
    RoutineHandle StartRoutine(Routine routine) { return routines_.Start(this, std::move(routine)); }
    // What in the game is busy (held tokens); nothing held is "idle".
    Activity& activity() { return activity_; }
    const Activity& activity() const { return activity_; }

    // An engine system, made on first use and called at every phase from then on.
    template <class T>
    T& Get() {
        if (T* found = Find<T>()) return *found;
        auto system = std::make_unique<T>(*this);
        T* raw = system.get();
        const std::size_t index = SystemIndex<T>();
        if (index >= systemsByIndex_.size()) systemsByIndex_.resize(index + 1, nullptr);
        systemsByIndex_[index] = raw;
        systems_.push_back(std::move(system));
        return *raw;
    }
    template <class T>
    T* Find() const {
        const std::size_t index = SystemIndex<T>();
        return index < systemsByIndex_.size() ? static_cast<T*>(systemsByIndex_[index]) : nullptr;
    }

    Event<GameObject*> objectCreated;    // made and parented, before any component is added
    Event<Component*> componentAdded;    // added, after its Awake and OnEnable (if its object is active)
    Event<GameObject*> objectDestroyed;  // just before an object is freed

private:
    friend class GameObject;
    friend class Component;

    static bool Runs(const Component* component);
    void Register(Component* component);
    void RunPhase(Phase phase);
    void RunFixedSteps();
    void StartAndUpdate();
    // Calls `Call` on each running component of `list`; drops those whose `Skips` it set, and
    // every other component of their types.
    template <void (Component::*Call)(), bool Component::*Skips, std::vector<const std::type_info*> World::*Types>
    void CallEach(std::vector<Component*>& list);
    void StartReadyComponents();
    void LateUpdateAll();
    void DestroyPending();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Disable(Component* component);
    void CompactComponents();
    void ForgetComponent(Component* component);
    void Enlist(Component* component);

    Clock clock_;
    Activity activity_;  // before the routines: a routine's token is released as it is freed
    RoutineScheduler routines_{&clock_.time, &clock_.frameCount};
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component, the ones still to start, and the started ones still to call each frame,
    // all in creation order; null where one was destroyed until the next compaction. A started
    // component joins the per-frame lists, and leaves one once it turns out not to override
    // that call, so components that never start (a pool's) or have nothing to do cost nothing.
    std::vector<Component*> components_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    // Whether a component overrides a call is a matter of its type: once one of a type is seen
    // to leave a call to the base, no component of that type joins or stays in that call's
    // list, not even one that has never been called (a menu's hidden parts, started and then
    // switched off, would otherwise be looked at every frame for ever).
    std::vector<const std::type_info*> skipUpdateTypes_, skipLateUpdateTypes_, skipFixedUpdateTypes_;
    bool componentsHaveHoles_ = false;
    // Set when a component may have become ready to start (made, enabled, or its object
    // activated); the start pass skips its scan otherwise.
    bool startCheckDue_ = false;
    std::uint64_t nextSerial_ = 0;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<std::unique_ptr<System>> systems_;
    // Systems are asked for many times a frame (every sound, tween and pointer query): each
    // system type is given a small number on first use, so finding one is an index.
    static std::size_t NewSystemIndex();
    template <class T>
    static std::size_t SystemIndex() {
        static const std::size_t index = NewSystemIndex();
        return index;
    }
    std::vector<System*> systemsByIndex_;
    int sceneId_ = 0;
    bool tearingDown_ = false;
    World* previous_ = nullptr;
    WorldSlots slots_;  // the values of the WorldLocal statics while this world is current

    friend class CurrentWorldScope;
    static void MakeCurrent(World* world);
};

// Makes `world` current on this thread for a call made on it outside its own step (a runner
// starting a level, a test reading one of two engines); the previous one is current again after.
class CurrentWorldScope {
public:
    explicit CurrentWorldScope(World& world);
    ~CurrentWorldScope();
    CurrentWorldScope(const CurrentWorldScope&) = delete;
    CurrentWorldScope& operator=(const CurrentWorldScope&) = delete;

private:
    World* previous_;
};

// The clock of the current world, as the game reads it.
struct Time {
    static float deltaTime() { return World::Current().clock().deltaTime; }
    static float unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
    static float time() { return static_cast<float>(World::Current().clock().time); }
    static float fixedDeltaTime() { return World::Current().clock().fixedDeltaTime; }
    static long frameCount() { return World::Current().clock().frameCount; }
    static float timeScale() { return World::Current().clock().timeScale; }
    static void SetTimeScale(float scale) { World::Current().clock().timeScale = scale; }
};

}  // namespace platform
