#pragma once
// Sends the pointer's events to the components of the object whose collider is under it:
// enter and exit as the hovered object changes, down on a press, up on the release to the
// object that got the press, and click when the release is over that same object.
// Handlers may destroy objects, deactivate them or change the hierarchy (even load a scene):
// every object it holds is forgotten the moment it is freed.
#include <functional>

#include "platform/input/Pointer.h"
#include "platform/scene/World.h"

namespace platform {

class PointerDispatcher {
public:
    explicit PointerDispatcher(World& world);
    ~PointerDispatcher();
    PointerDispatcher(const PointerDispatcher&) = delete;
    PointerDispatcher& operator=(const PointerDispatcher&) = delete;

    void Dispatch(const Pointer& pointer);

    // Asked first for the object under the pointer (pixels, origin bottom left): a screen
    // interface above the scene. What it finds hides the scene's colliders.
    void SetScreenHitTest(std::function<GameObject*(Vec2)> hitTest) { screenHitTest_ = std::move(hitTest); }
    bool hitIsOnScreen() const { return hitOnScreen_; }

    GameObject* hovered() const { return hovered_; }
    GameObject* pressedObject() const { return pressed_; }

private:
    using Handler = void (Component::*)(const PointerEvent&);

    void FindHit(const Pointer& pointer);
    void Hover(GameObject* target);
    void Send(GameObject* target, Handler handler);
    void Forget(GameObject* object);

    World& world_;
    int destroyedListener_ = 0;
    PointerEvent event_;
    GameObject* hit_ = nullptr;  // under the pointer this frame
    GameObject* hovered_ = nullptr;
    GameObject* pressed_ = nullptr;    // got the press that is still held
    GameObject* releasing_ = nullptr;  // got the press that is being released
    GameObject* sending_ = nullptr;    // whose components are being called
    std::function<GameObject*(Vec2)> screenHitTest_;
    bool hitOnScreen_ = false;
};

}  // namespace platform
