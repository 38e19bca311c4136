/*
 * Keeps an object's place in the hierarchy and tells its components when their activity changes.
 * SetActive and SetParent both end in RefreshActive, which recomputes activeInHierarchy_ down the
 * subtree; Attach does the waking and enabling for a single new component. Callbacks run in the
 * middle of this work and may change the object, so flags are set before a call and tested again
 * after it.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/World.h"

namespace platform {

GameObject::GameObject(World* world, std::string name) : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Both links must stand before Awake runs, since it may already use the object and the world.
    raw->owner_ = this;
    raw->world_ = world_;
    raw->createdFrame_ = world_->clock().frameCount;
    components_.push_back(std::move(component));
    world_->Register(raw);
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        // Awake may have disabled or destroyed the component, switched the object off, or already
        // led to OnEnable, so everything is tested afresh.
        if (raw->enabled_ && !raw->destroyPending_ && activeInHierarchy_ && !raw->enabledCalled_) {
            raw->enabledCalled_ = true;
            raw->OnEnable();
        }
    }
    world_->componentAdded.Invoke(raw);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

// Walks the subtree after a change of an active flag or of the parent, calling Awake, OnEnable
// and OnDisable where an object's activity in the hierarchy actually changed.
void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) world_->startCheckDue_ = true;  // its components may start now
        // Counted by index because Awake or OnEnable may add a component and move the vector's
        // storage.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->destroyPending_) continue;
            if (now) {
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->Awake();
                }
                if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
                    c->enabledCalled_ = true;
                    c->OnEnable();
                }
            } else {
                world_->Disable(c);
                // CancelCalls is not called here, unlike when a component is destroyed.
                world_->routines().StopAll(c);
            }
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    // Moving an object under itself or its own descendant would close a loop, and the walks along
    // parent_ would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read under the old parent; SetPosition below converts it under the new one. Rotation and
    // scale are not adjusted.
    const Vec3 world = transform_.position();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) transform_.SetPosition(world);
    RefreshActive(parent_ == nullptr || parent_->activeInHierarchy_);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    // The object is taken out first, so the index counts the others: moving a to 2 in a, b, c
    // leaves b, c and then gives b, c, a.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->name_ != head || child->destroyPending_) continue;
        if (slash == std::string_view::npos) return child;
        // A failed path goes on to the next child: with two children named "a", "a/b" is found
        // even if only the second has a "b".
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

bool GameObject::SendMessage(std::string_view operation) {
    bool any = false;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // CallOperation stands to the left of the ||, so later components are still called after
        // one has answered.
        if (!components_[i]->destroyPending_) any = components_[i]->CallOperation(operation) || any;
    }
    return any;
}

}  // namespace platform
