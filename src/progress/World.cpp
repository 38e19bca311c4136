/*
 * Joins one map button to its world's level keeper and passes calls between them. MStart finds the
 * parts and stores the callbacks, ConnectButton then lets presses through, and World_LevelOpen
 * fills the button with either this world or one level of the selected world. Missing parts are
 * tolerated: display calls do nothing and queries return zero, false or -1.
 */
#include "progress/World.h"

#include "board/LevelStat.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "progress/DreamParent.h"
#include "progress/LevelMoodsManager.h"
#include "progress/LevelProgress.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/StarFlowerLevel.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"

namespace {
// The flowers under the level buttons come up one after another around the circle.
constexpr float kFlowerStagger = 0.2f;

// Gives null both for a missing child and for a child without the component, so callers need a
// single check.
template <class T>
T* OnChild(platform::GameObject* object, int index) {
    platform::GameObject* child = object->GetChild(index);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}
}  // namespace

void World::MStart(std::function<void()> levelCompleteAction, std::function<void(World*)> openWorld,
                   std::function<void(World*)> levelSelected, int index, int picture,
                   std::function<void()> playingGameEnter, std::function<void(bool, bool)> levelFinished,
                   std::function<void(platform::ui::UiButton*, const MapDream*)> dreamSelected) {
    worldNum = index;
    openWorld_ = std::move(openWorld);
    levelSelected_ = std::move(levelSelected);
    // Parts that are already set are kept; the child lookup only fills the gaps.
    if (_WorldBTN == nullptr) _WorldBTN = OnChild<WorldSelectionBTN>(gameObject(), 0);
    if (openWorldButton == nullptr) openWorldButton = OnChild<platform::ui::UiButton>(gameObject(), 0);
    if (_StarFlowerLevel == nullptr) _StarFlowerLevel = OnChild<StarFlowerLevel>(gameObject(), 3);
    if (_LevelStatM == nullptr) _LevelStatM = OnChild<LevelStatManagerBase>(gameObject(), 1);
    // Done before the keeper check, so a world without a keeper still gets a working button
    // display.
    if (_WorldBTN != nullptr) _WorldBTN->MStart(openWorldButton, picture, index, std::move(dreamSelected));
    if (_LevelStatM == nullptr) {
        platform::Log::Error("world " + std::to_string(index) + " has no level keeper");
        return;
    }
    _LevelStatM->MStart(index, std::move(levelCompleteAction), std::move(playingGameEnter), std::move(levelFinished));
}

// The handler holds a bare pointer to this object, so it must not outlive it.
void World::OnDestroy() { pressed_.Disconnect(); }

void World::ButtonPressed() {
    // The same button serves both views, and levelMode at the time of the press decides which
    // callback gets it.
    if (levelMode == WorldBtnMode::World) {
        if (openWorld_) openWorld_(this);
    } else if (levelSelected_) {
        levelSelected_(this);
    }
}

void World::ConnectButton() {
    if (openWorldButton != nullptr) pressed_ = openWorldButton->onClick.Connect([this] { ButtonPressed(); });
}

// The mode passed in only chooses what is drawn. It is not stored in levelMode, which
// ButtonPressed reads, so the caller has to keep the two in step.
void World::World_LevelOpen(WorldBtnMode m, const LevelStatManagerBase* statMan) {
    if (_WorldBTN == nullptr) return;
    if (m == WorldBtnMode::World) {
        const bool complete = AllLevelsComplete();
        // A next level index of zero or more counts as unlocked; a negative one, or no keeper,
        // shows the world as locked.
        const bool unlocked = _LevelStatM != nullptr && _LevelStatM->FindNextLevel() >= 0;
        _WorldBTN->LevelOpen(complete, unlocked, m, nullptr, WorldStarsAchieved(), ThreeStarWorldAchieved(),
                             worldBtnColour, worldPetalColour);
        return;
    }
    // In level view worldNum serves as a level index: the button with worldNum 3 shows level 3 of
    // the world that statMan keeps.
    const LevelStat* level = statMan != nullptr ? statMan->Level(worldNum) : nullptr;
    if (level == nullptr) return;
    const LevelProgress* progress = statMan->ProgressOf(worldNum);
    // A level without a progress record shows no flowers.
    const int flowers = progress != nullptr ? progress->numberOfStarsAchieved() : 0;
    // Stays null unless the map, its moods manager and the dream parent all exist; the button is
    // then refreshed without a dream.
    const MapDream* dream = nullptr;
    if (const WorldManager* map = WorldManager::instance; map != nullptr && map->_LevelMoodsManager != nullptr) {
        if (const DreamParent* dreams = map->_LevelMoodsManager->_Dream)
            dream = dreams->DreamOf(statMan->world_num, worldNum);
    }
    // The false stands where world view passes ThreeStarWorldAchieved, so a single level never
    // counts as a full world.
    _WorldBTN->LevelOpen(level->levelAcheived, level->levelUnlocked, m, dream, flowers, false, worldBtnColour,
                         worldPetalColour);
    if (_StarFlowerLevel != nullptr) {
        // The wait grows with the button's index: button 0 starts at 0 s, button 3 at 0.6 s and
        // button 7 at 1.4 s.
        _StarFlowerLevel->Show(level->starValue, static_cast<float>(worldNum) * kFlowerStagger);
    }
}

void World::ShowLWorld() {
    if (_WorldBTN != nullptr) _WorldBTN->ShowLWorld();
}

void World::ShowLevel() {
    if (_WorldBTN != nullptr) _WorldBTN->ShowLevel();
}

void World::AfterLevelAcheived(bool achieved, bool fromLevel, int flowers, bool worldBtnWait, bool check) {
    if (_WorldBTN != nullptr) _WorldBTN->AfterLevelAcheived(achieved, fromLevel, worldBtnWait, check);
    // The flowers under the button belong to a level, so they are left alone when the call does
    // not come from one.
    if (fromLevel && _StarFlowerLevel != nullptr) _StarFlowerLevel->AfterLevelAcheived(achieved, flowers);
}

void World::JustCompleted() {
    if (_WorldBTN != nullptr) _WorldBTN->JustCompleted();
}

void World::JustUnlocked() {
    if (_WorldBTN != nullptr) _WorldBTN->JustUnlocked();
}

void World::ActivateTempUnlocked(bool unlocked, bool worldCondition) {
    if (_WorldBTN != nullptr) _WorldBTN->ActivateTempUnlocked(unlocked, worldCondition);
}

void World::ActivateWorld() {
    if (_LevelStatM != nullptr) _LevelStatM->ActivateWorld();
}

int World::GetActualLevelID(int i) const {
    const LevelStat* level = _LevelStatM != nullptr ? _LevelStatM->Level(i) : nullptr;
    // -1 covers both a missing keeper and an index for which the keeper has no level.
    return level != nullptr ? level->actualLvlID : -1;
}

int World::WorldProgress() const { return _LevelStatM != nullptr ? _LevelStatM->currentWorldProgress() : 0; }

int World::WorldStarsAchieved() const { return _LevelStatM != nullptr ? _LevelStatM->worldStarsAchieved() : 0; }

// True from 24 on, which is three flowers on each of the eight levels.
bool World::ThreeStarWorldAchieved() const { return WorldStarsAchieved() > 23; }

bool World::Unlocked() const { return _LevelStatM != nullptr && _LevelStatM->worldUnlocked; }

bool World::AllLevelsComplete() const { return _LevelStatM != nullptr && _LevelStatM->AllLevelsComplete(); }
