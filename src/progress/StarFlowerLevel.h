#pragma once
// The flowers of a level under its button in level view: one per flower the level brought home,
// in the picture of the colour it was brought home in; after a win the new ones fly in from the
// girl's horn and snap into place.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}  // namespace platform

class StarFlowerLevel : public platform::Component {
public:
    struct Flower {
        int flower = -1;  // the picture shown: an index into the flower pictures
        platform::Animator* _Anim = nullptr;
        bool achieved = false;
        platform::Vec3 defaultPos{};
    };
    static constexpr int kFlowerPictures = 4;  // one per seed colour

    std::array<Flower, 3> _Flowers{};
    std::array<int, 3> colours{-1, -1, -1};  // each achieved flower's picture, -1 for none
    bool shown = false;
    bool achieved = false;  // the level has just been won

    // The level's saved flowers: entry i is the colour of flower i, or below 0 for none. A
    // colour with no picture counts as not achieved.
    void LevelOpen(const std::vector<int>& starValue, const std::vector<int>& sprites);
    void ShowLevel();
    void HideFlowers();
    // The level's flowers shown after `delay` seconds (a button's turn in the row).
    void Show(const std::vector<int>& starValue, float delay);
    void Hide() { HideFlowers(); }
    // After a win: false flies the new flowers in, true settles them.
    void AfterLevelAcheived(bool levelAchieved, int numberOfStars);

private:
    platform::Routine ShowAfter(float delay);
    platform::Routine FlyIn(int count);
    platform::Routine Settle(int count);
    void SetBool(int i, const char* name, bool value);
};
