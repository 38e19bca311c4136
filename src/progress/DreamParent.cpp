/*
 * Loads the table of dreams into the worlds' lists and plays a dream through a timed coroutine.
 * LoadTable must run first, since lookups by world and level read the lists it fills. Show_Dream
 * moves the world's object under the showing parent, sets shownAt, playing and worldShowing for
 * the length of the dream, then resets them and hides the bubble.
 */
#include "progress/DreamParent.h"

#include <nlohmann/json.hpp>
#include <string>

#include "audio/SoundController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace {

constexpr audio::Effect kDreamShows{57};
constexpr audio::Effect kDreamHides{58};
constexpr int kLevelsPerWorld = 8;

std::string Where(int worldNum, int level) {
    return "world " + std::to_string(worldNum) + " level " + std::to_string(level);
}

}  // namespace

const LevelDream* TheDream::GetDream(int lvln) const {
    for (const LevelDream& dream : _LevelDreams) {
        // With two dreams on one level the first in the list wins. The pointer refers into the
        // vector, so a later push_back may leave it dangling.
        if (dream.levelNumber == lvln) return &dream;
    }
    return nullptr;
}

bool DreamParent::LoadTable(std::string_view text) {
    // The last argument turns parse exceptions off: broken text yields a discarded value, tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("dreams") || !doc["dreams"].is_array()) {
        platform::Log::Warning("the dream table cannot be read: the worlds have no dreams");
        return false;
    }
    // Read before the entries, which fall back on it; without the key the present value stays.
    defaultDreamTime = doc.value("defaultDreamTime", defaultDreamTime);
    for (const nlohmann::json& entry : doc["dreams"]) {
        // A missing world becomes -1, which WorldDream answers with null, so the entry is skipped
        // and the loop goes on to the next.
        const int worldNum = entry.value("world", -1);
        TheDream* owner = WorldDream(worldNum);
        if (owner == nullptr) {
            platform::Log::Warning("a dream of the table names no world of the map: " + entry.dump());
            continue;
        }
        LevelDream dream;
        dream.levelNumber = entry.value("level", 0);
        dream.dreamNumber = entry.value("dream", worldNum);
        dream.dreamButtonIcon = entry.value("icon", std::string("moon"));
        dream.dreamTime = entry.value("time", defaultDreamTime);
        dream.angle = entry.value("angle", 0.0f);
        dream.playAtStart = entry.value("playAtStart", false);
        // Counts levels across worlds from 1: world 2, level 3 gives 2 * 8 + 3 + 1 = 20.
        dream.actualLvlID = worldNum * kLevelsPerWorld + dream.levelNumber + 1;
        dream.caption = entry.value("caption", std::string());
        owner->_LevelDreams.push_back(dream);
    }
    return true;
}

TheDream* DreamParent::WorldDream(int worldNum) const {
    return worldNum >= 0 && worldNum < kWorldCount ? dreams[static_cast<std::size_t>(worldNum)] : nullptr;
}

const LevelDream* DreamParent::DreamOf(int worldNum, int level) const {
    const TheDream* owner = WorldDream(worldNum);
    return owner != nullptr ? owner->GetDream(level) : nullptr;
}

bool DreamParent::HasDreamOnLevel(int worldNum, int level) const { return DreamOf(worldNum, level) != nullptr; }

bool DreamParent::GetShouldPlayDream(int worldNum, int level, bool playAtStart) const {
    const LevelDream* dream = DreamOf(worldNum, level);
    // A dream marked for the other moment counts as none here.
    return dream != nullptr && dream->playAtStart == playAtStart;
}

void DreamParent::ShowDream(int worldNum, int levelNum) { StartRoutine(Show_Dream(worldNum, levelNum)); }

platform::Routine DreamParent::Show_Dream(int worldNum, int levelNum, const LevelDream* dream) {
    TheDream* owner = WorldDream(worldNum);
    // A dream passed in is played as given; only without one is the level looked up.
    if (dream == nullptr && owner != nullptr) dream = owner->GetDream(levelNum);
    // A dream asked for that is not there: the map goes on without one.
    if (owner == nullptr || dream == nullptr) {
        platform::Log::Warning("no dream to show for " + Where(worldNum, levelNum));
        co_return;
    }
    // A local of the coroutine, so the token lives across the waits below until the routine ends.
    platform::ActivityToken busy = world().activity().Hold("dream");
    if (dreamBubbleAnim != nullptr) dreamBubbleAnim->SetTrigger("show");
    audio::SoundController::Instance().PlayStaticSFXClip(kDreamShows, false);
    co_await platform::Seconds{0.2f};
    worldShowing = worldNum;
    if (dreamShowParent != nullptr) owner->gameObject()->SetParent(dreamShowParent);
    owner->shownAt = world().clock().time;
    owner->playing = dream;
    if (owner->_Anim != nullptr) {
        owner->_Anim->SetInteger("dream", dream->dreamNumber);
        owner->_Anim->SetTrigger("ShowDream");
    }
    // A time of zero or less falls back to the default; with 3 seconds the hiding starts 0.2 + 3 +
    // 0.25 = 3.45 seconds after the bubble's show trigger.
    co_await platform::Seconds{dream->dreamTime > 0 ? dream->dreamTime : defaultDreamTime};
    if (dreamHiddentParent != nullptr) owner->gameObject()->SetParent(dreamHiddentParent);
    owner->shownAt = -1;
    owner->playing = nullptr;
    worldShowing = -1;
    co_await platform::Seconds{0.25f};
    audio::SoundController::Instance().PlayStaticSFXClip(kDreamHides, false);
    if (dreamBubbleAnim != nullptr) dreamBubbleAnim->SetTrigger("hide");
    co_await platform::NextFrame{};
}
