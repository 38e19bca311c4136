#pragma once
// When flower stars appear in the girl's hand, and the round's tally of flowers won.
#include <functional>
#include <vector>

#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class FlowerStar;
class TamoInGame;
class X;

class FlowerStarManager : public platform::Component {
public:
    static platform::WorldLocal<FlowerStarManager*> instance;

    std::vector<FlowerStar*> _FlowerStars;
    std::vector<FlowerStar*> _FlowerStarsSpawned;
    std::vector<int> pickedNumbers;
    int currentPicked = 0;
    int currentPlacement = 0;
    int flowersAcheived = 0;
    bool reduced = false;
    platform::GameObject* tamosHand = nullptr;
    platform::GameObject* flowerEndParent = nullptr;
    std::vector<platform::GameObject*> hornParents;
    TamoInGame* _TamoInGame = nullptr;
    std::function<void(int)> AddStar;

    static constexpr int kMaxPlacements = 3;

    void MStart(std::function<void(int)> addStar);
    void PrepFlowers(int totalMovesAvailable, int difficult);
    void ActivatedNewSeed(X* x);
    void ShapeSwiped();
    void ReducePickedNumbers();
    void ResetLevel();
    static int GetFlowerSprite(int col);
    void ChangeColour(int colour, int id);
    void SwipedComplete(FlowerStar* fStar);
    void FlowerFailed(FlowerStar* fStar);

    // The thresholds for a round of `total` moves on a difficulty, one per flower object.
    static std::vector<int> Thresholds(int total, int difficulty, int flowers);

    platform::Routine PlaceFlower(X* x);
    platform::Routine FlowerWon(FlowerStar* fStar);

protected:
    void Awake() override;
    void OnDestroy() override;
};
