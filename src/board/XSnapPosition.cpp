/*
 * Moves a seed in two modes: carried by a launcher, or tweened to a cell. SetToLauncher starts the
 * ride, Update copies the launcher's position each frame, and SnapCellToPosition ends the ride
 * near the cell and tweens the rest of the way. MoveToNewTarget serves both modes, steering the
 * launcher while one carries the seed. Reset drops the launcher and any tween.
 */
#include "board/XSnapPosition.h"

#include <cmath>

#include "board/BoardTunables.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "round/AnimationPace.h"
#include "round/Launcher.h"

void XSnapPosition::Awake() {
    if (!XScript) XScript = gameObject()->GetComponent<X>();
    _Time = BoardTunables::Get().snapTime;
}

void XSnapPosition::Update() {
    if (IsMovingToCell && XScript && XScript->Cell) {
        const platform::Vec3 here = transform().position();
        const platform::Vec3 cell = XScript->Cell->cellPosition;
        const float dx = here.x - cell.x, dy = here.y - cell.y;
        // Lands within 0.305 units of the cell, or once more than 0.2 below it, so a seed that
        // passes the cell between two frames is still caught.
        if (std::sqrt(dx * dx + dy * dy) <= 0.305f || here.y < cell.y - 0.2f) SnapCellToPosition(XScript->Cell);
    }
    // A snap just above has already cleared the launcher, so on the landing frame this copy is
    // skipped and does not fight the new tween.
    if (isSetToLauncher && launcherAttached && XScript && !XScript->swipePopped) {
        transform().SetPosition(launcherAttached->transform().position());
    }
}

void XSnapPosition::SetToLauncher(Launcher* launch) {
    if (!launch) return;
    launch->MarkInUse();
    if (launch->_rigidBody) launch->_rigidBody->isKinematic = false;
    IsMovingToCell = true;
    isSetToLauncher = true;
    launcherAttached = launch;
}

void XSnapPosition::Launch() {
    if (launcherAttached && XScript && XScript->Cell) launcherAttached->SetTarget(XScript->Cell->background);
}

void XSnapPosition::SnapCellToPosition(GridCell* cellToSnapTo) {
    // The flag is cleared together with the count, so a second snap cannot subtract the same seed
    // twice.
    if (XScript && XScript->isBelowSlide) {
        XManager::numberBelowSlides -= 1;
        XScript->isBelowSlide = false;
    }
    // The launcher must be let go before MoveToNewTarget runs, which would otherwise only retarget
    // it and return without a tween.
    isSetToLauncher = false;
    if (launcherAttached) launcherAttached->Reset();
    launcherAttached = nullptr;
    if (cellToSnapTo && cellToSnapTo->backgroundScript) cellToSnapTo->backgroundScript->XConnectAtBeginning();
    if (XScript && !XScript->swipePopped && cellToSnapTo) {
        CancelTween();
        MoveToNewTarget(cellToSnapTo->background, platform::Ease::OutCirc, world().Get<AnimationPace>().Seconds(_Time),
                        0);
    }
    IsMovingToCell = false;
}

// _speed is used as the tween's duration, not a rate. During a ride the ease, duration and delay
// are ignored.
void XSnapPosition::MoveToNewTarget(platform::Transform* cellPosition, platform::Ease ease, float _speed,
                                    float _delay) {
    if (!cellPosition) return;
    if (isSetToLauncher && launcherAttached) {
        launcherAttached->SetTarget(cellPosition);
        return;
    }
    tweening = true;
    // An earlier move is cancelled first, so two tweens never pull the object to different places.
    platform::Tween::Cancel(TweenId);
    TweenId = platform::Tween::Move(gameObject(), cellPosition->position(), _speed)
                  .SetEase(ease)
                  .SetDelay(_delay)
                  .OnComplete([this] { tweening = false; })
                  .Id();
}

void XSnapPosition::CancelTween() {
    if (TweenId != 0) platform::Tween::Cancel(TweenId);
    TweenId = 0;
    tweening = false;
}

void XSnapPosition::Reset() {
    CancelTween();
    if (isSetToLauncher && launcherAttached) launcherAttached->Reset();
    isSetToLauncher = false;
    launcherAttached = nullptr;
    tweening = false;
    snapAfterFall = false;
    IsMovingToCell = false;
}
