#pragma once
// One input action cycling through everything tappable around the map: the current world's
// scenery (as far as the world's progress has reached), then, during a level, the goal statues,
// then the girl (on the board during a level, on the map otherwise), and round again.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class ControllerInput;
class EnvironmentObj;
class GoalCounter;
class TAMO;
class WorldManager;

class WorldTouch : public platform::Component {
public:
    static platform::WorldLocal<WorldTouch*> Instance;

    WorldTouch();
    ~WorldTouch() override;  // the input set is complete only in the source

    WorldManager* _Wm = nullptr;
    std::vector<std::vector<EnvironmentObj*>> worldMushroomItems;  // per world
    std::vector<GoalCounter*> statues;
    std::array<TAMO*, 2> tamos{};           // 0 the girl on the board, 1 the girl on the map
    std::array<int, 3> worldItemIndexes{};  // the three groups' counts, taken at each touch
    int currentWorldType = 0;               // 0 scenery, 1 statues, 2 girl
    int itemCount = 0;

    // One press of the touch action.
    void Touch();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SceneryStep();
    bool StatueStep();  // false: moved on to the girl without a tap
    void GirlStep();
    void GroupCheck();
    void CountGroups();
    const std::vector<EnvironmentObj*>* CurrentScenery() const;  // none for a world without a list

    std::unique_ptr<ControllerInput> input_;
    platform::Connection touched_;
};
