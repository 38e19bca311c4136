/*
 * Holds the data of one scene object and the templates that add and look up components by type.
 * AddComponent goes through Attach, which gives the component its owner and world; the lookups
 * then search components_ in the order of adding and pass over those marked for destruction.
 * Parent and child links are plain pointers, and both sides must be changed together. World and
 * Component are friends and use the private state directly.
 */
#pragma once
// A scene object: a name, a tag, an active flag, a parent and ordered children, a transform and
// its components. Objects are made and owned by the World.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class World;

class GameObject {
public:
    GameObject(World* world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    World& world() const { return *world_; }

    // An object can have its own flag on and still be inactive because a parent is off.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // A marked object stays in memory until the world carries out the destruction, usually at the
    // end of the frame.
    bool destroyPending() const { return destroyPending_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy; the order of children is the drawing order (later ones are drawn above).
    GameObject* parent() const { return parent_; }
    // This is the live list: reparenting or reordering a child during a loop over it invalidates
    // the iterators.
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* GetChild(int index) const;
    int childCount() const { return static_cast<int>(children_.size()); }
    void SetParent(GameObject* parent, bool keepWorldPosition = false);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();  // draw above its siblings
    void SetAsFirstSibling();
    GameObject* FindChild(std::string_view path) const;  // a direct child, or a path "a/b"
    bool IsChildOf(const GameObject* ancestor) const;

    // On an active object Awake, and OnEnable if the component is still enabled, have run by the
    // time this returns. The object keeps ownership of the component.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // The enabled flag is not looked at, so a disabled component can be returned.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyPending_) found.push_back(t);
        }
        return found;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object has no active descendants, so the whole subtree can be left out.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Starts with this object and goes up to the root; inactive objects are searched too.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that has one.
    bool SendMessage(std::string_view operation);

private:
    friend class World;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (GameObject* child : children_) child->CollectInChildren(found, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Cached from activeSelf_ and the parent's value. World::Create copies the parent's value, and
    // RefreshActive updates it after a change.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool keptAcrossScenes_ = false;
    int sceneId_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    // Keeps a pointer to this object, so the object must stay at one address.
    Transform transform_;
    // Held through pointers, so a component keeps its address when the vector grows; the world's
    // lists store those addresses.
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
