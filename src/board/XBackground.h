#pragma once
// A cell view: which state visual it shows, its outline (next-drop highlight or out of play),
// its hide mode, and its small animations (tap feedback, bubble, glass pop, slide, hide).
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Activity.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
class CanvasGroup;
class GameObject;
class Collider2D;
}  // namespace platform
class GridCell;
class X;
class CellRotationLogic;

class XBackground : public platform::Component {
public:
    enum class CellHideMode { none = 0, keep = 1, hide = 2 };
    enum class CellNormalMode { normal = 0, highlight = 1, no_interaction = 2 };

    std::vector<platform::GameObject*> gridStates;  // one visual per state code
    bool hasBubble = false;
    GridCell* gridCell = nullptr;
    CellHideMode cellHideMode = CellHideMode::none;
    CellNormalMode currentMode = CellNormalMode::normal;
    platform::GameObject* cellOutline = nullptr;
    platform::CanvasGroup* cellWhiteOutline = nullptr;
    platform::Animator* animator = nullptr;
    platform::Vec3 bScale{1, 1, 1};
    platform::Collider2D* XBCollider = nullptr;
    CellRotationLogic* _RotateLogic = nullptr;

    // Logical state.
    void SetGridCell(GridCell* _gridCell);
    void SetGridState(int v);
    void ActivateSpecific(int gridsate_);
    void RemoveSpecific(int gridsate_);
    void SetNoInteractionState();
    void InteractionMode();
    void NoInteractionMode();
    void SetNormalCell(CellNormalMode mode);
    void AddToNextCell();
    void ChangeColour();
    void RemoveFromNextCell();
    void HideAndNoInteraction(float removeTime, bool endSeq);
    void HideNoInteractionAnimPlay();
    void CellNotInUseTapFeedback();
    void AddXTasks();
    // The seed `leaving` goes from this cell (a close-up or a shuffle moves it on).
    void SeedLeft(const X* leaving);
    X* _X_() const;
    bool _hasBubble() const { return hasBubble; }
    GridCell* _GridCell() const { return gridCell; }

    // Animations.
    void BackgroundAnim();
    void ResetFromSwipe();
    void XConnectAtBeginning();
    float CheckDistance() const;
    void SetBecaudeOFDist(bool setAnim);
    platform::Routine PopBubble(float time, X* _x, platform::GameObject* newParent, float random, float timeToFloat,
                                float delay);
    platform::Routine PopIce(int gridState, float removeTime);
    void ActivateSlide();
    void TutorialFourStart();
    void TutorialFourComplete();
    void LevelFourTut();

    // Whether state code v's visual is shown now.
    bool IsStateShown(int v) const;
    // The white outline's alpha (1 highlighted, 0 normal).
    float OutlineAlpha() const;

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine CheckDistanceFromBubble();
    void StopScaleTween();
    int outlineTweenId_ = 0;
    int scaleTweenId_ = 0;
    platform::ActivityToken regrowing_;  // held while the grow-back has not begun
    platform::RoutineHandle distanceCheck_;
    // The seed that took this cell's bubble; the cell shows the bubble until that seed arrives.
    const X* bubbleTaker_ = nullptr;
};
