/*
 * Loads and saves one level's unlocked flag, achieved flag and three-entry star rating, which live
 * in the LevelStat on the same object. Saves go to two places, the legacy files and the keyed
 * store. Loading reads the legacy side, fills in defaults where it has nothing, and copies the
 * result to the keyed store. IGetAttributes and ISetAttributes move the same values to and from a
 * snapshot record without touching either store.
 */
#include "progress/LevelProgress.h"

#include <algorithm>
#include <cstdint>

#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "progress/GameControl.h"
#include "progress/SaveKeys.h"
#include "progress/SaveRecords.h"
#include "progress/SaveStores.h"

namespace {

constexpr const char* kUnlocked = "levelUnlocked";
constexpr const char* kAchieved = "levelAcheived";
constexpr const char* kStars = "starValue";
constexpr std::size_t kStarCount = 3;

// Copies into 32-bit integers so that the stored width does not depend on the platform's int.
std::vector<std::int32_t> ToStored(const std::vector<int>& stars) { return {stars.begin(), stars.end()}; }

// The rating always has three entries: a short or long list from an old or damaged file is
// padded with "no flower" or cut, so the round and the map never index past it.
std::vector<int> ThreeEntries(const std::vector<std::int32_t>& stored) {
    // The smaller of the two sizes keeps the end of the copy inside the stored list. A list of {1,
    // 2, 0, 2} becomes {1, 2, 0}.
    std::vector<int> stars(stored.begin(),
                           stored.begin() + static_cast<std::ptrdiff_t>(std::min(stored.size(), kStarCount)));
    // Fills up a short list: {2} becomes {2, -1, -1}, and an empty one becomes three times -1.
    stars.resize(kStarCount, -1);
    return stars;
}

}  // namespace

// Finds the level's progress component or adds one, so asking twice gives the same component. The
// result is null when the level has no game object, and callers have to check for that.
LevelProgress* LevelProgress::For(LevelStat& level) {
    platform::GameObject* object = level.gameObject();
    if (object == nullptr) return nullptr;
    if (auto* progress = object->GetComponent<LevelProgress>()) return progress;
    return object->AddComponent<LevelProgress>();
}

void LevelProgress::Awake() { stat_ = gameObject()->GetComponent<LevelStat>(); }

// Looks again when Awake has not run or found nothing yet. The result is dereferenced without a
// check, so the object must carry a LevelStat before any other method here is used.
LevelStat& LevelProgress::Stat() {
    if (stat_ == nullptr) stat_ = gameObject()->GetComponent<LevelStat>();
    return *stat_;
}

// The lookup may fill stat_, which a const method cannot do, so the cast borrows the version that
// can.
const LevelStat& LevelProgress::Stat() const { return const_cast<LevelProgress*>(this)->Stat(); }

int LevelProgress::numberOfStarsAchieved() const {
    const std::vector<int>& stars = Stat().starValue;
    // Zero is a real rating and -1 means none, so {0, 2, -1} counts as two.
    return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](int s) { return s >= 0; }));
}

void LevelProgress::SetStars(const std::vector<int>& stars) {
    std::vector<int>& rating = Stat().starValue;
    // Stops at the shorter list, so a rating is never written past its end and does not grow here.
    for (std::size_t i = 0; i < stars.size() && i < rating.size(); ++i) {
        // A negative entry leaves the earlier flower in place: a rating of {1, -1, -1} given {-1,
        // 2, -1} becomes {1, 2, -1}.
        if (stars[i] >= 0) rating[i] = stars[i];
    }
}

void LevelProgress::LevelAcheived(const std::vector<int>& stars) {
    if (static_cast<int>(stars.size()) >= numberOfStarsAchieved()) SetStars(stars);
    // Set whatever the list held, so a level passed without flowers still counts as achieved.
    // Nothing is saved here; SaveCompletedLevel does that next.
    Stat().levelAcheived = true;
}

void LevelProgress::SaveCompletedLevel(const std::vector<int>& stars) {
    LevelAcheived(stars);
    ISaveMethod();
}

// Both stores derive their file names from this one, so a change to the world or level number
// points the level at other saves.
std::string LevelProgress::LegacyFile() const { return SaveKeys::LevelFile(Stat().worldID, Stat().levelID); }

// Writes the legacy entries first and then the same three values to the keyed store. Saving,
// loading and deleting must agree on the keys, so a changed key here needs the same change in
// ILoadMethod.
void LevelProgress::ISaveMethod() {
    const LevelStat& level = Stat();
    const std::string file = LegacyFile();
    const std::string& password = GameControl::Password();
    SaveStores::LegacySave(SaveKeys::ObfuscatedWithDigit(file, kUnlocked, password, level.levelUnlocked),
                           level.levelUnlocked);
    SaveStores::LegacySave(SaveKeys::ObfuscatedWithDigit(file, kAchieved, password, level.levelAcheived),
                           level.levelAcheived);
    SaveStores::LegacySave(SaveKeys::Tag(file, kStars), ToStored(level.starValue));
    SaveKeyedData();
    SaveKeyedStars();
}

// Kept apart from the stars because ILoadMethod settles the flags and the stars in separate steps
// and copies each part over once it is known.
void LevelProgress::SaveKeyedData() {
    const std::string file = SaveKeys::StoreFile(LegacyFile());
    SaveStores::StoreSave(kUnlocked, Stat().levelUnlocked, file, GameControl::GetSaveSettings());
    SaveStores::StoreSave(kAchieved, Stat().levelAcheived, file, GameControl::GetSaveSettings());
}

void LevelProgress::SaveKeyedStars() {
    SaveStores::StoreSave(kStars, ToStored(Stat().starValue), SaveKeys::StoreFile(LegacyFile()),
                          GameControl::GetSaveSettings());
}

void LevelProgress::SetDefaultValues() {
    LevelStat& level = Stat();
    // The first level of the game is open from the start; every other level keeps the state
    // it was authored with.
    if (level.worldID == 0 && level.levelID == 0) level.levelUnlocked = true;
    // Brings an authored list to three entries before it is saved, so both stores receive a full
    // rating.
    level.starValue = ThreeEntries(ToStored(level.starValue));
    ISaveMethod();
}

void LevelProgress::ILoadMethod() {
    LevelStat& level = Stat();
    const std::string file = LegacyFile();
    const std::string& password = GameControl::Password();
    if (SaveStores::LegacyExists(SaveKeys::File(file))) {
        // The value the level holds now is passed as the fallback, so an entry that cannot be
        // found leaves the flag as it was.
        level.levelUnlocked = SaveStores::LegacyLoadBool(
            SaveKeys::ObfuscatedWithDigit(file, kUnlocked, password, level.levelUnlocked), level.levelUnlocked);
        level.levelAcheived = SaveStores::LegacyLoadBool(
            SaveKeys::ObfuscatedWithDigit(file, kAchieved, password, level.levelAcheived), level.levelAcheived);
        // Copies the flags just read into the keyed store, which brings it into line with the
        // legacy file at every load.
        SaveKeyedData();
    } else {
        SetDefaultValues();
    }
    const std::string starsKey = SaveKeys::Tag(file, kStars);
    // The stars are looked up by their own key and not by the file, so a save that has the flags
    // but no rating is still handled.
    if (SaveStores::LegacyExists(starsKey)) {
        level.starValue = ThreeEntries(SaveStores::LegacyLoadIntList(starsKey, ToStored(level.starValue)));
        SaveKeyedStars();
    } else {
        // Without a saved rating the level starts with no flowers, whatever it was authored with,
        // and that is written to both stores at once.
        level.starValue.assign(kStarCount, -1);
        SaveStores::LegacySave(starsKey, ToStored(level.starValue));
        SaveKeyedStars();
    }
}

// Deletes both copies, since the legacy one alone would refill the keyed store at the next load.
// The LevelStat in memory keeps its values.
void LevelProgress::IResetSave() {
    const std::string file = LegacyFile();
    SaveStores::LegacyDelete(SaveKeys::File(file));
    SaveStores::StoreDelete(SaveKeys::StoreFile(file));
}

std::string LevelProgress::ISaveID() const {
    // World 2, level 5 gives "level_2_5". The separator matters: without it world 1, level 11 and
    // world 11, level 1 would share a name.
    return "level_" + std::to_string(Stat().worldID) + "_" + std::to_string(Stat().levelID);
}

SavingSystem::SnapshotRecord LevelProgress::IGetAttributes() const {
    const LevelStat& level = Stat();
    // The rating is brought to three entries first, which is what makes the fixed indexes 0 to 2
    // below valid.
    const std::vector<int> stars = ThreeEntries(ToStored(level.starValue));
    return LevelSaveData{level.levelAcheived, level.levelUnlocked, stars[0], stars[1], stars[2]}.ToRecord();
}

bool LevelProgress::ISetAttributes(const SavingSystem::SnapshotRecord& record) {
    const std::optional<LevelSaveData> data = LevelSaveData::FromRecord(record);
    // The record is checked before anything is assigned, so one of the wrong kind leaves the level
    // as it was and false tells the caller.
    if (!data) {
        platform::Log::Error("a level takes a LevelSaveData record, not \"" + record.type + "\"");
        return false;
    }
    LevelStat& level = Stat();
    level.levelAcheived = data->_levelAcheived;
    level.levelUnlocked = data->_levelUnlocked;
    // Replaces the whole rating, unlike SetStars, so a snapshot can also take flowers away. The
    // stores keep their old values until a save is made.
    level.starValue = {data->star0Val, data->star1Val, data->star2Val};
    return true;
}
