#pragma once
// Keeps the game scene dressed: a full pass over the scene when it starts and twice a second,
// and each frame a cheap look at the board's cell container and seed holder, where new views and
// seeds appear during set-up.
//
// Art that draws an object whose alpha groups stay at 0 (a seed's body, a flower star riding a
// seed) sits on a follower object of its own under the dresser; the follower goes when its
// target is destroyed.
#include <cstddef>
#include <unordered_map>
#include <vector>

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

    static constexpr int kFullPassFrames = 30;

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    int DressSeed(X* seed);
    int DressFlowerStar(FlowerStar* star);
    int DressScenery();
    template <class Art>
    Art* Follow(platform::GameObject* target, const char* name);
    void TargetGone(platform::GameObject* object);

    XManager* board_ = nullptr;
    std::size_t cellViewsSeen_ = 0;
    std::size_t seedsSeen_ = 0;
    int framesSinceFullPass_ = 0;
    int attached_ = 0;
    int destroyedHandler_ = 0;
    // Followed object -> the follower objects drawing it.
    std::unordered_map<platform::GameObject*, std::vector<platform::GameObject*>> followers_;
};

}  // namespace art
