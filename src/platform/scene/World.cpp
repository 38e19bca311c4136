#include "platform/scene/World.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace platform {
namespace {
// Each thread runs its own game, so each has its own current world.
thread_local World* gCurrent = nullptr;
}  // namespace

void World::MakeCurrent(World* world) {
    gCurrent = world;
    WorldSlots::SetCurrent(world != nullptr ? &world->slots_ : nullptr);
}

CurrentWorldScope::CurrentWorldScope(World& world) : previous_(gCurrent) { World::MakeCurrent(&world); }

CurrentWorldScope::~CurrentWorldScope() { World::MakeCurrent(previous_); }

// Whether the frame calls a component; the same test as isActiveAndEnabled, inlined for the
// per-frame loops.
inline bool World::Runs(const Component* c) {
    return c != nullptr && c->started_ && c->enabled_ && !c->destroyPending_ && c->owner_->activeInHierarchy_;
}

World::World() : previous_(gCurrent) { MakeCurrent(this); }

std::size_t World::NewSystemIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

World::~World() {
    // The objects' OnDestroy and the values freed last belong to this world, whichever is current.
    World* const before = gCurrent;
    MakeCurrent(this);
    // Objects go first (their OnDestroy may still ask for systems), then the systems.
    tearingDown_ = true;
    std::vector<GameObject*> roots;  // a copy: OnDestroy may still create objects
    for (auto& object : objects_) {
        if (!object->parent_) roots.push_back(object.get());
    }
    for (GameObject* root : roots) DestroyNow(root);
    objects_.clear();
    systems_.clear();
    slots_.Clear();
    MakeCurrent(before == this ? previous_ : before);
}

World& World::Current() {
    if (gCurrent == nullptr) throw std::logic_error("no world exists");
    return *gCurrent;
}

World* World::CurrentOrNull() { return gCurrent; }

GameObject* World::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = object.get();
    raw->sceneId_ = sceneId_;
    objects_.push_back(std::move(object));
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    }
    objectCreated.Invoke(raw);
    return raw;
}

void World::Register(Component* component) {
    component->serial_ = nextSerial_++;
    components_.push_back(component);
    unstarted_.push_back(component);
    startCheckDue_ = true;
}

namespace {
bool Listed(const std::vector<const std::type_info*>& types, const Component* component) {
    const std::type_info* type = &typeid(*component);
    return std::find(types.begin(), types.end(), type) != types.end();
}
}  // namespace

void World::Enlist(Component* component) {
    const std::pair<std::vector<Component*>*, const std::vector<const std::type_info*>*> lists[] = {
        {&updaters_, &skipUpdateTypes_},
        {&lateUpdaters_, &skipLateUpdateTypes_},
        {&fixedUpdaters_, &skipFixedUpdateTypes_}};
    for (auto [list, skipping] : lists) {
        if (Listed(*skipping, component)) continue;
        // Components mostly start in the order they were made: the place is found from the end.
        auto at = list->end();
        while (at != list->begin() && (*(at - 1) == nullptr || (*(at - 1))->serial_ > component->serial_)) --at;
        list->insert(at, component);
    }
}

void World::ForgetComponent(Component* component) {
    // A component stands at most once in each list; what goes mostly came lately (a popped
    // seed, a shown effect), so it is looked for from the end.
    const auto forget = [component](std::vector<Component*>& list) {
        if (auto it = std::find(list.rbegin(), list.rend(), component); it != list.rend()) *it = nullptr;
    };
    forget(components_);
    forget(unstarted_);  // short, and a component just started may still be on it
    // The per-frame lists take a component only once it has started.
    if (component->started_) {
        for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_}) forget(*list);
    }
    componentsHaveHoles_ = true;
}

namespace {
// Drops the destroyed components and those that turned out to have nothing to do.
template <class Skips>
void Compact(std::vector<Component*>& list, Skips skips) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](Component* c) { return c == nullptr || skips(c); }),
               list.end());
}
}  // namespace

void World::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyPending_) return;
    object->destroyPending_ = true;
    for (auto& c : object->components_) c->destroyPending_ = true;
    for (GameObject* child : object->children_) Destroy(child);
    pendingObjects_.push_back(object);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->destroyPending_) return;
    component->destroyPending_ = true;
    pendingComponents_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    root->keptAcrossScenes_ = true;
}

void World::ClearSceneObjects() {
    for (auto& object : objects_) {
        if (!object->parent_ && !object->keptAcrossScenes_) Destroy(object.get());
    }
    DestroyPending();
}

GameObject* World::Find(std::string_view name, bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->destroyPending_ || object->name_ != name) continue;
        if (includeInactive || object->activeInHierarchy_) return object.get();
    }
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyPending_ && object->activeInHierarchy_ && object->tag_ == tag) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (!object->destroyPending_ && object->activeInHierarchy_ && object->tag_ == tag)
            found.push_back(object.get());
    }
    return found;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->parent_ && !object->destroyPending_) roots.push_back(object.get());
    }
    return roots;
}

void World::Step(float unscaledDelta) {
    const CurrentWorldScope current(*this);
    Clock& c = clock_;
    ++c.frameCount;
    c.unscaledDeltaTime = unscaledDelta;
    c.unscaledTime += unscaledDelta;
    c.deltaTime = unscaledDelta * c.timeScale;
    c.time += c.deltaTime;

    RunPhase(Phase::Input);
    RunFixedSteps();
    StartAndUpdate();
    routines_.ResumeFrame();
    routines_.FireDelayedCalls();
    RunPhase(Phase::Tweens);
    RunPhase(Phase::Animators);
    LateUpdateAll();
    RunPhase(Phase::Draw);
    routines_.ResumeEndOfFrame();
    DestroyPending();
    RunPhase(Phase::Loads);
}

template <void (Component::*Call)(), bool Component::*Skips, std::vector<const std::type_info*> World::*Types>
void World::CallEach(std::vector<Component*>& list) {
    // Components made during the pass wait for the next frame; the bound also holds should a
    // call clear the scene and shorten the list.
    bool skipped = false;
    for (std::size_t i = 0, n = list.size(); i < n && i < list.size(); ++i) {
        Component* comp = list[i];
        if (!Runs(comp)) continue;
        (comp->*Call)();
        if (comp->*Skips && !Listed(this->*Types, comp)) {
            (this->*Types).push_back(&typeid(*comp));
            skipped = true;
        }
    }
    if (skipped) Compact(list, [this](Component* comp) { return comp->*Skips || Listed(this->*Types, comp); });
}

void World::RunPhase(Phase phase) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhase(phase, *this);
}

void World::RunFixedSteps() {
    Clock& c = clock_;
    // Steps are due while the physics clock is behind game time; the tolerance keeps float
    // frame times (1/60 s) from dropping a step now and then.
    c.inFixedStep = true;
    while (c.fixedTime + c.fixedDeltaTime <= c.time + 1e-6) {
        c.fixedTime += c.fixedDeltaTime;
        CallEach<&Component::FixedUpdate, &Component::skipsFixedUpdate_, &World::skipFixedUpdateTypes_>(fixedUpdaters_);
        RunPhase(Phase::FixedStep);
    }
    c.inFixedStep = false;
}

void World::StartAndUpdate() {
    // Components made during this pass wait for the next frame.
    if (startCheckDue_) StartReadyComponents();
    CallEach<&Component::Update, &Component::skipsUpdate_, &World::skipUpdateTypes_>(updaters_);
}

void World::StartReadyComponents() {
    const long frame = clock_.frameCount;
    startCheckDue_ = false;
    const std::size_t count = unstarted_.size();
    bool started = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* comp = unstarted_[i];
        if (comp == nullptr || comp->started_ || !comp->isActiveAndEnabled()) continue;
        if (comp->createdFrame_ >= frame) {
            startCheckDue_ = true;  // made during this frame: it starts with the next
            continue;
        }
        comp->started_ = true;
        started = true;
        Enlist(comp);
        comp->Start();
    }
    if (started) Compact(unstarted_, [](Component* c) { return c->started_; });
}

void World::LateUpdateAll() {
    CallEach<&Component::LateUpdate, &Component::skipsLateUpdate_, &World::skipLateUpdateTypes_>(lateUpdaters_);
}

void World::Disable(Component* component) {
    if (!component->enabledCalled_) return;
    component->enabledCalled_ = false;
    component->OnDisable();
}

void World::DestroyPending() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : components) {
            if (!c->owner_->destroyPending_) DestroyComponentNow(c);
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (GameObject* o : objects) {
            if (!o->parent_ || !o->parent_->destroyPending_) DestroyNow(o);  // children go with their parent
        }
    }
    CompactComponents();
}

void World::DestroyComponentNow(Component* component) {
    Disable(component);
    routines_.StopAll(component);
    routines_.CancelCalls(component);
    if (component->awoken_) component->OnDestroy();
    auto& list = component->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
    ForgetComponent(component);
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* object) {
    object->destroyPending_ = true;
    for (auto& c : object->components_) c->destroyPending_ = true;
    // Children first: a parent's OnDestroy may still read its children, so they are freed after it.
    for (auto& c : object->components_) {
        Disable(c.get());
        routines_.StopAll(c.get());
        routines_.CancelCalls(c.get());
    }
    for (auto& c : object->components_) {
        if (c->awoken_) c->OnDestroy();
    }
    auto children = object->children_;
    for (GameObject* child : children) DestroyNow(child);
    objectDestroyed.Invoke(object);
    if (tearingDown_) return;  // the world frees everything at once
    if (object->parent_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
        object->parent_ = nullptr;
    }
    for (auto& c : object->components_) ForgetComponent(c.get());
    auto it = std::find_if(objects_.rbegin(), objects_.rend(), [&](const auto& p) { return p.get() == object; });
    if (it != objects_.rend()) objects_.erase(std::next(it).base());
}

void World::CompactComponents() {
    if (!componentsHaveHoles_) return;
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_, &fixedUpdaters_}) {
        Compact(*list, [](Component*) { return false; });
    }
    componentsHaveHoles_ = false;
}

}  // namespace platform
