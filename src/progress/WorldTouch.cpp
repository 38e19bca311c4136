/*
 * Turns a TouchWorld input into one step through three groups: the current world's scenery, the
 * statues, then the girl, and round again. currentWorldType holds the group and itemCount the
 * place in it; Touch does the step, raises the count and lets GroupCheck move on when the group is
 * used up. Awake must run before OnEnable, because it creates the input that OnEnable connects to.
 */
#include "progress/WorldTouch.h"

#include <algorithm>

#include "input/ControllerInput.h"
#include "platform/scene/GameObject.h"
#include "progress/EnvironmentObj.h"
#include "progress/TAMO.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "round/GoalCounter.h"
#include "ui/GameGUI.h"

namespace {
constexpr int kScenery = 0;
constexpr int kStatues = 1;
constexpr int kGirl = 2;
}  // namespace

platform::WorldLocal<WorldTouch*> WorldTouch::Instance{nullptr};

WorldTouch::WorldTouch() = default;
WorldTouch::~WorldTouch() = default;

void WorldTouch::Awake() {
    Instance = this;
    input_ = std::make_unique<ControllerInput>();
}

void WorldTouch::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WorldTouch::OnEnable() {
    touched_ = input_->Gameplay().TouchWorld.started.Connect([this](const auto&) {
        if (!GameGUI::IsMenuOpen()) Touch();
    });
    input_->Gameplay().Enable();
}

void WorldTouch::OnDisable() {
    touched_.Disconnect();
    input_->Gameplay().Disable();
}

const std::vector<EnvironmentObj*>* WorldTouch::CurrentScenery() const {
    const World* current = _Wm != nullptr ? _Wm->GetCurrentWorld() : nullptr;
    const int worldNum = current != nullptr ? current->worldNum : -1;
    if (worldNum < 0 || worldNum >= static_cast<int>(worldMushroomItems.size())) return nullptr;
    return &worldMushroomItems[static_cast<std::size_t>(worldNum)];
}

void WorldTouch::CountGroups() {
    // The scenery group is as long as the current world's scenery list it indexes, not the
    // number of worlds.
    const std::vector<EnvironmentObj*>* scenery = CurrentScenery();
    worldItemIndexes = {scenery != nullptr ? static_cast<int>(scenery->size()) : 0, static_cast<int>(statues.size()),
                        static_cast<int>(tamos.size())};
}

void WorldTouch::Touch() {
    // Counted again at each touch, because the current world, and with it the scenery list, can
    // change in between.
    CountGroups();
    if (currentWorldType == kScenery) {
        SceneryStep();
    } else if (currentWorldType == kStatues) {
        if (!StatueStep()) return;
    } else {
        GirlStep();
    }
    ++itemCount;
    GroupCheck();
}

void WorldTouch::SceneryStep() {
    const World* current = _Wm != nullptr ? _Wm->GetCurrentWorld() : nullptr;
    const int progress = current != nullptr ? current->WorldProgress() : 0;
    const std::vector<EnvironmentObj*>* items = CurrentScenery();
    // Only as many items answer as the world has progress: with progress 3, items 0, 1 and 2 do,
    // and the fourth press goes on to the statues at once.
    if (items != nullptr && itemCount < progress && itemCount < static_cast<int>(items->size())) {
        if (EnvironmentObj* item = (*items)[static_cast<std::size_t>(itemCount)]) item->OBJClicked();
        return;
    }
    currentWorldType = kStatues;
    itemCount = 0;
    GroupCheck();
    if (currentWorldType == kStatues) StatueStep();
}

bool WorldTouch::StatueStep() {
    const bool inGame = _Wm != nullptr && _Wm->Mode() == WorldBtnMode::InGame;
    if (!inGame) {
        currentWorldType = kGirl;
        itemCount = 0;
        GroupCheck();
        return false;
    }
    // Inactive statues are passed over within the same press, so it reaches the next visible one
    // if there is one.
    while (itemCount < static_cast<int>(statues.size())) {
        GoalCounter* statue = statues[static_cast<std::size_t>(itemCount)];
        if (statue != nullptr && statue->gameObject()->activeInHierarchy()) {
            statue->SetAchievment();
            return true;
        }
        ++itemCount;
    }
    return true;
}

void WorldTouch::GirlStep() {
    currentWorldType = kScenery;
    // Touch adds one after this step, so -1 makes the scenery start again at item 0.
    itemCount = -1;
    const bool inGame = _Wm != nullptr && _Wm->Mode() == WorldBtnMode::InGame;
    if (TAMO* girl = tamos[inGame ? 0 : 1]) girl->PointerClicked();
}

// The clamp keeps the index inside the three counts, and the remainder takes group 2 back to 0. An
// empty group has count 0 and is left at once.
void WorldTouch::GroupCheck() {
    const int group = std::clamp(currentWorldType, 0, 2);
    if (itemCount >= worldItemIndexes[static_cast<std::size_t>(group)]) {
        currentWorldType = (group + 1) % 3;
        itemCount = 0;
    }
}
