#pragma once
// A seed's motion: riding a launcher during a throw, the snap into its cell on landing, and
// the falls and slides that gravity gives it.
#include "platform/scene/Component.h"

namespace platform {
class Transform;
enum class Ease;
}  // namespace platform
class X;
class GridCell;
class Launcher;

class XSnapPosition : public platform::Component {
public:
    X* XScript = nullptr;
    Launcher* launcherAttached = nullptr;
    bool isSetToLauncher = false;
    bool snapAfterFall = false;
    bool IsMovingToCell = false;
    float _Time = 0.12f;
    bool tweening = true;
    int TweenId = 0;

    void SetToLauncher(Launcher* launch);
    void Launch();
    void MoveToNewTarget(platform::Transform* cellPosition, platform::Ease ease, float _speed, float _delay);
    void SnapCellToPosition(GridCell* cellToSnapTo);
    void Reset();
    void CancelTween();

protected:
    void Awake() override;
    void Update() override;
};
