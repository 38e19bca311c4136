#pragma once
// The board cursor's view: whether it is shown (from the level's start to its end) and whether
// a controller is in use (it is seen only then), whether it is tracing, and its small reactions
// ("SwipeFailed", "MoveFailed", "CellTap"), all on its animator.
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

class CursorCell : public platform::Component {
public:
    bool ShowCursor() const { return showCursor; }
    void SetShowCursor(bool show);
    bool HasGamePad() const { return hasGamePad; }
    void SetHasGamePad(bool has);
    bool IsSwiping() const { return isSwiping; }
    void SetIsSwiping(bool swiping);
    // Shown and a controller in use: what the player sees.
    bool Visible() const { return showCursor && hasGamePad; }

    void SwipeFailed();
    void MoveFailed();
    void CellTap();

    platform::Animator* animator() const { return anim_; }

protected:
    void Awake() override;

private:
    void ApplyShown();

    bool showCursor = false;
    bool hasGamePad = false;
    bool isSwiping = false;
    platform::Animator* anim_ = nullptr;
};
