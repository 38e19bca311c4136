#pragma once
// A seed: one of the pooled pieces that wait in the girl's hand, fly, sit in cells and are
// captured. The pool is made at every set-up; no seed is made during play.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class CanvasGroup;
class Transform;
class GameObject;
}  // namespace platform
class GridCell;
class XSnapPosition;
class BubbleLogic;
class XParticles;
class FlowerStar;
class SpiritTarget;

class X : public platform::Component {
public:
    GridCell* Cell = nullptr;
    bool isactive = false;
    int colourX = 0;
    platform::Vec3 defaultPos{};
    platform::CanvasGroup* cg = nullptr;
    bool hasShot = false;
    platform::Vec3 jumpPos{3.313f, 0.83f, -0.189f};
    platform::Animator* _animator = nullptr;
    std::vector<platform::GameObject*> critters;
    XSnapPosition* SnapScript = nullptr;
    BubbleLogic* _bubbleLogic = nullptr;
    platform::CanvasGroup* seedCanvas = nullptr;
    platform::Transform* flowerPlacement = nullptr;
    platform::Transform* seedParentTransform = nullptr;
    platform::Transform* seedTransform = nullptr;
    bool readyToBounce = true;
    bool hasBubble = false;
    bool isGoingToHaveBubble = false;
    bool hasStarFlower = false;
    FlowerStar* flowerStar = nullptr;
    bool swipePopped = false;
    XParticles* _xParticles = nullptr;
    bool inIce = false;
    bool isBelowSlide = false;
    bool beingRemoved = false;

    GridCell* Cell_() const { return Cell; }
    bool isActive() const { return isactive; }
    platform::Animator* _Animator() const { return _animator; }
    XSnapPosition* SnapScript_() const { return SnapScript; }

    void MStart();
    void SpawnToGrid();
    void HideSeed();
    void SetCritterLayer(int val);
    void IceBlockActivate(bool active);
    void IceBlockPop();
    void OpenEyes();
    void CloseEyes();
    void ResetAnim();
    void SwipeOff();
    void AddToSwap();
    void RemoveSwap();
    void ActivateWrongShape();
    void SetHasBubble();
    void SetFlowerStar(FlowerStar* flowerS);
    void RemoveFlowerStar();
    void NewCell(GridCell* newCell);
    void ShuffleMode(bool v);
    void Finishedjump();
    void ResetX();
    // Takes the seed off the board and back to the pool; the seed's own routine.
    platform::Routine RemoveTheX(bool fromSwipe, float invokeTime, bool popSeeds, bool outro,
                                 SpiritTarget* statueCollider, platform::Color particleSeedCol, std::string mat);

    // Shown in the scene (pooled seeds wait hidden).
    bool IsShown() const;
    void Show(bool show);
    // Cancels the seed's running tweens (its motion and its shuffle scaling).
    void StopTweens();

protected:
    void Awake() override;

private:
    int shuffleTweenId_ = 0;
};
