/*
 * Builds the map's moods and dreams as game objects and wires them to the LevelMoodsManager.
 * BuildMapMoods reads the look table, makes one mood per world, has BuildDreams add the bubble and
 * the dreams, and starts the manager last. The two tables are optional: without them the objects
 * are still built, with default looks and no dream data loaded.
 */
#include "scenes/MapMoods.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "progress/DreamParent.h"
#include "progress/LevelMoodsManager.h"
#include "progress/MoodBase.h"
#include "scenes/SceneKit.h"

using platform::GameObject;

namespace {

constexpr int kMushrooms = 8;  // one per level: each grows as its level is won

// Missing or unparsable text gives an empty object and a warning, so callers need no error path of
// their own. The parse is told not to throw, and a bad document shows up as a discarded value
// instead.
nlohmann::json ReadTable(const char* path) {
    const auto text = platform::Resources::LoadText(path);
    if (!text) {
        platform::Log::Warning(std::string("\"") + path + "\" is missing: the map goes without it");
        return nlohmann::json::object();
    }
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        platform::Log::Warning(std::string("\"") + path + "\" cannot be read: the map goes without it");
        return nlohmann::json::object();
    }
    return doc;
}

// n serves as the mood's ID and as its one environment sound, so it must be the world's index.
// Both settings taken from look default to true, so an empty look gives a mood with particles.
MoodBase* BuildMood(const SceneKit& kit, GameObject* parent, int n, const nlohmann::json& look) {
    GameObject* object = kit.Make("Mood" + std::to_string(n), parent);
    auto* mood = kit.Add<LevelMood>(object);
    mood->MoodID = n;
    mood->environmentSounds = {n};
    mood->_Anim = kit.AddAnimator(object, "anim/LevelMood");
    mood->_WorldProgressAnim = kit.AddAnimator(kit.Make("Progress", object), "anim/WorldProgress");
    mood->turnOffParticleSystemIfGrey = look.value("greyParticlesOff", true);
    GameObject* shrooms = kit.Make("Mushrooms", object);
    for (int i = 0; i < kMushrooms; ++i) {
        GameObject* shroom = kit.Make("Mushroom" + std::to_string(i), shrooms);
        shroom->SetTag("Mushroom");
        kit.AddAnimator(shroom, "anim/MoodMushroom");
    }
    mood->mushroomParent = shrooms;
    if (look.value("particles", true)) {
        GameObject* particles = kit.Make("Particles", object);
        particles->SetActive(false);  // it comes with the mood's animation
        mood->pS = kit.Add<MoodParticles>(particles);
    }
    return mood;
}

void BuildDreams(const SceneKit& kit, LevelMoodsManager* moods) {
    GameObject* holder = kit.Make("Dreams");
    auto* dreams = kit.Add<DreamParent>(holder);
    GameObject* bubble = kit.Make("DreamBubble", holder);
    dreams->dreamBubbleAnim = kit.AddAnimator(bubble, "anim/DreamBubble");
    dreams->dreamShowParent = kit.Make("DreamShow", bubble);
    dreams->dreamHiddentParent = kit.Make("DreamHidden", holder);
    // The dreams start under the hidden parent, and each is stored at its world's index.
    for (int n = 0; n < DreamParent::kWorldCount; ++n) {
        GameObject* object = kit.Make("Dream" + std::to_string(n), dreams->dreamHiddentParent);
        auto* dream = kit.Add<TheDream>(object);
        dream->_Anim = kit.AddAnimator(object, "anim/Dream");
        dreams->dreams[static_cast<std::size_t>(n)] = dream;
    }
    // The table is loaded after the dream objects exist and their slots are filled; an empty table
    // skips the load.
    const nlohmann::json table = ReadTable("moods/dreams");
    if (!table.empty()) dreams->LoadTable(table.dump());
    moods->_Dream = dreams;
}

}  // namespace

void BuildMapMoods(const SceneKit& kit, LevelMoodsManager* moods) {
    const nlohmann::json table = ReadTable("moods/moods");
    const nlohmann::json none = nlohmann::json::object();
    // Both choices are existing const objects, so the reference binds without a copy; none has to
    // live as long as looks and look do.
    const nlohmann::json& looks = table.contains("moods") ? table["moods"] : none;
    for (int n = 0; n < LevelMoodsManager::kWorldCount; ++n) {
        // A list shorter than the number of worlds is accepted: with three entries, worlds 0 to 2
        // use theirs and world 3 onwards gets the empty look.
        const nlohmann::json& look =
            looks.is_array() && n < static_cast<int>(looks.size()) ? looks[static_cast<std::size_t>(n)] : none;
        moods->moods[static_cast<std::size_t>(n)] = BuildMood(kit, moods->gameObject(), n, look);
    }
    BuildDreams(kit, moods);
    // MStart comes last, once the mood slots and _Dream are filled.
    moods->MStart();
}
