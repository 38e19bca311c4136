#pragma once
// The dreams of the map: each world's dream object (its animation plays the vignettes) with the
// levels that carry one, and the thought bubble they are shown in. A dream is moved under the
// showing parent while it plays and back under the hidden one after.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "progress/MapDream.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

class TheDream : public platform::Component {
public:
    platform::Animator* _Anim = nullptr;
    std::vector<LevelDream> _LevelDreams;
    double shownAt = -1;                  // game time the vignette began; -1 while it is not shown
    const LevelDream* playing = nullptr;  // the dream on screen

    bool DoesHaveDream(int lvln) const { return GetDream(lvln) != nullptr; }
    // The first dream of level `lvln`, or none.
    const LevelDream* GetDream(int lvln) const;
};

class DreamParent : public platform::Component {
public:
    static constexpr int kWorldCount = 8;

    std::array<TheDream*, kWorldCount> dreams{};
    platform::GameObject* dreamShowParent = nullptr;
    platform::GameObject* dreamHiddentParent = nullptr;
    platform::Animator* dreamBubbleAnim = nullptr;
    float defaultDreamTime = 4.5f;
    int worldShowing = -1;  // the world whose dream is in the bubble, -1 for none

    // Reads the dream table ("dreams": world, level, dream, icon, time, angle, playAtStart,
    // caption) into the worlds' dream lists; false with a message when it cannot be read.
    bool LoadTable(std::string_view text);

    bool HasDreamOnLevel(int worldNum, int level) const;
    bool GetShouldPlayDream(int worldNum, int level, bool playAtStart) const;
    const LevelDream* DreamOf(int worldNum, int level) const;
    // Shows `dream` (or the world's dream of the level when none is given); the caller waits.
    platform::Routine Show_Dream(int worldNum, int levelNum, const LevelDream* dream = nullptr);
    void ShowDream(int worldNum, int levelNum);

private:
    TheDream* WorldDream(int worldNum) const;
};
