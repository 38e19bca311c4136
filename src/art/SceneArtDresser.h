#pragma once
// Keeps the game scene dressed: a full pass over the scene when it is first dressed, then the
// world's "component added" event tells it of every part made later (pooled seeds, cell views
// made one per frame during set-up, reward particles), which it dresses at that frame's end.
//
// Art that draws an object whose alpha groups stay at 0 (a seed's body, a flower star riding a
// seed) sits on a follower object of its own under the dresser; the follower goes when its
// target is destroyed.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class XManager;
class X;
class FlowerStar;

namespace art {

class FollowerArt;

class SceneArtDresser : public platform::Component {
public:
    // Dresses everything not dressed yet; returns how many drawables it attached.
    int DressAll();
    // Dresses the board's cell views and seeds not dressed yet.
    int DressBoard();
    int attached() const { return attached_; }
    // The follower objects alive now (one per followed seed part or flower star).
    std::size_t followerCount() const { return followers_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    int DressSeed(X* seed);
    int DressFlowerStar(FlowerStar* star);
    // Dresses one part the world announced; returns how many drawables it attached.
    int DressAdded(platform::Component* component);
    template <class Art>
    Art* Follow(platform::GameObject* target, const char* name);
    void TargetGone(platform::GameObject* object);

    // A component announced since the last frame's end, with its object (to tell whether it is
    // still there without touching a component that may be gone).
    struct Added {
        platform::GameObject* object;
        platform::Component* component;
    };

    XManager* board_ = nullptr;
    int attached_ = 0;
    std::vector<Added> added_;
    platform::Connection objectDestroyed_;
    platform::Connection componentAdded_;
    // Followed object -> the follower objects drawing it.
    std::unordered_map<platform::GameObject*, std::vector<platform::GameObject*>> followers_;
};

}  // namespace art
