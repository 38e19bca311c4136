#pragma once
// The pointer of one world: samples fed by the front end or a script become, frame by frame,
// the pointer state, and the pointer's events go to the object under it.
#include <deque>
#include <map>

#include "platform/core/Event.h"
#include "platform/input/Pointer.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/scene/World.h"

namespace platform {

class PointerSystem : public System {
public:
    explicit PointerSystem(World& world);

    // Samples wait for the next frame. The latest one before a frame is what that frame sees,
    // but a press and a release never share a frame: a quick tap fed between two frames gives
    // a press frame and then a release frame.
    void Feed(PointerSample sample);
    const Pointer& pointer() const { return pointer_; }
    // Every sample as it is fed, with the world's frame count then (a game being recorded listens).
    Event<const PointerSample&> fed;

    // The screen in pixels, for every camera that was not given its own size.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    void SetScreenHitTest(std::function<GameObject*(Vec2)> hitTest) {
        dispatcher_.SetScreenHitTest(std::move(hitTest));
    }

    GameObject* hovered() const { return dispatcher_.hovered(); }
    GameObject* pressedObject() const { return dispatcher_.pressedObject(); }

    void OnPhase(Phase phase, World& world) override;

    static PointerSystem& Current() { return World::Current().Get<PointerSystem>(); }

private:
    void TakeSamples();
    void Apply(const PointerSample& sample, bool transition);

    std::deque<PointerSample> queue_;
    std::map<int, PointerSample> latest_;  // per pointer id: what it last reported
    Pointer pointer_;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
    PointerDispatcher dispatcher_;
};

}  // namespace platform
