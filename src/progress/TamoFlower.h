#pragma once
// A flower place on the board girl's horn, paired with the world-map girl's flower.
#include "round/Flower.h"

class Tamo_Points;

class TamoFlower : public Flower {
public:
    Tamo_Points* _parent = nullptr;
    int shownSprite = -1;
    int moveTweenId = 0;

    void SetParent(Tamo_Points* points, Flower* partner);
    void ReturnFlower();
    void BlossomFlower(int flowerS);
    void LevelReset();
    void SetPhysics();
};
