#pragma once
// The girl's throw: the seed in her hand is kicked up on a launcher and steered onto its cell.
#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class GridCell;
class X;
class XManager;
class GridRestructure;
class SeedThrowManager;
namespace platform {
class Animator;
}

class CannonFire : public platform::Component {
public:
    bool isShooting = false;
    bool canShoot = true;
    X* xBullet = nullptr;
    platform::Animator* _TamoAnim = nullptr;  // its object's position is the girl's position
    SeedThrowManager* _SeedThrowManager = nullptr;
    XManager* XMScript = nullptr;
    GridRestructure* _GridRestructure = nullptr;
    GridCell* targetGridCell = nullptr;
    float strengthOfThrow = 6.0f;
    float strengthToApply = 0.35f;
    bool tutorialFourComplete = false;

    static platform::WorldLocal<CannonFire*> instance;

    GridCell* TargetGridCell() const { return targetGridCell; }
    void SetTargetGridCell(GridCell* cell) { targetGridCell = cell; }
    bool IsReady() const { return canShoot && !isShooting; }

    void ReadyShot(bool fromTamo);
    void OverRideFire(bool fromTamo) { ReadyShot(fromTamo); }
    void NewLevel() { tutorialFourComplete = false; }
    bool CheckIfSlideBelow(GridCell* cell) const;
    static float AngleBetweenVector2(platform::Vec2 vec1, platform::Vec2 vec2);

    // The animator integer "ThrowStrength" and the signed elevation for a target at horizontal
    // offset d = girl x - target x.
    struct ThrowAim {
        int throwStrength = 0;
        float angle = 0;
    };
    static ThrowAim AimForOffset(float d, float angle);

    platform::Routine DoShot(X* seed);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
