#pragma once
// The girl on the world map, with the flowers brought home on her horns.
#include <vector>

#include "progress/TAMO.h"

class TamoFlowerInMenu;

class TamoInWorld : public TAMO {
public:
    platform::GameObject* flowerParent = nullptr;
    platform::GameObject* flowerNewParent = nullptr;
    std::vector<TamoFlowerInMenu*> flowers;
    static constexpr int numberOfWinJumps = 4;
    bool scaling = false;  // her entrance is growing her in

    void MStart() override;
    void SetReward() override;
    void ShowAllFlowers();
    void WinPrepareFlowers() { ShowAllFlowers(); }
    platform::Routine Flower_Display();
    platform::Routine FlowerDisplay() { return Flower_Display(); }
    void Lost() override;
    void Won() override;
    // How many flowers a wave launches out of the activated ones.
    static int WaveSize(int wave, int activated);

protected:
    void Awake() override;
};
