/*
 * Throws one seed at the target cell. ReadyShot takes the next seed, books it into the cell and
 * starts DoShot, which waits for the seed and a free launcher, kicks the launcher upward, steers
 * it to the cell from the top of its arc and then runs the slide check. isShooting and canShoot
 * gate the next throw; DoShot reopens them shortly after the kick, so throws can overlap and each
 * routine keeps its own seed, target and launcher.
 */
#include "round/CannonFire.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundController.h"
#include "board/GridCell.h"
#include "board/GridRestructure.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "board/XSnapPosition.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "round/AnimationPace.h"
#include "round/Launcher.h"
#include "round/SeedThrowManager.h"

platform::WorldLocal<CannonFire*> CannonFire::instance;

namespace {
platform::Vec3 ViewPosition(const GridCell* cell) {
    return cell->background != nullptr ? cell->background->position() : cell->cellPosition;
}
}  // namespace

void CannonFire::Awake() {
    // The first component to wake keeps the slot, and OnDestroy clears it only for that holder.
    if (instance == nullptr) instance = this;
    if (_SeedThrowManager == nullptr) _SeedThrowManager = world().FindObjectOfType<SeedThrowManager>(true);
}

void CannonFire::Start() {
    canShoot = true;
    if (_SeedThrowManager != nullptr) _SeedThrowManager->MStart();
}

void CannonFire::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool CannonFire::CheckIfSlideBelow(GridCell* cell) const {
    // Rows count upward, so row 0 has nothing beneath it.
    if (cell == nullptr || XMScript == nullptr || cell->row < 1) return false;
    GridCell* below = XMScript->FindCell(cell->row - 1, cell->column);
    return below != nullptr && (below->gridState == XManager::Slide_Left || below->gridState == XManager::Slide_Right);
}

// From (0, 0) to (1, -1) the cosine is 1 / 1.414 = 0.707, giving 45 degrees; a target straight
// above gives 180. Left and right give the same angle, and AimForOffset adds the sign. Points that
// coincide return 0, which avoids dividing by zero.
float CannonFire::AngleBetweenVector2(platform::Vec2 vec1, platform::Vec2 vec2) {
    const platform::Vec2 d = vec2 - vec1;
    const float len = d.Length();
    if (len < 1e-6f) return 0;
    // Unsigned angle between straight down and the way to the target.
    const float cosine = std::clamp(-d.y / len, -1.0f, 1.0f);
    return std::acos(cosine) / platform::kDegToRad;
}

// A target to the right of the girl makes d negative and keeps the angle positive. For example,
// girl x 1.0 and target x 1.3 give d = -0.3, so strength 1 and +angle; d = 0.5 gives strength -2
// and -angle. Offsets under 0.1 either way throw straight up.
CannonFire::ThrowAim CannonFire::AimForOffset(float d, float angle) {
    ThrowAim aim;
    if (d > -0.1f && d < 0.1f) {
        aim.throwStrength = 0;
        aim.angle = 0;
    } else if (d <= -0.1f) {
        aim.throwStrength = d <= -0.5f ? 2 : 1;
        aim.angle = angle;
    } else {
        aim.throwStrength = d >= 0.5f ? -2 : -1;
        aim.angle = -angle;
    }
    return aim;
}

// Does nothing unless the gates are open, a target cell is set and the manager has a next seed.
// The tap sound is left out when fromTamo is true.
void CannonFire::ReadyShot(bool fromTamo) {
    if (!IsReady() || XMScript == nullptr || targetGridCell == nullptr) return;
    X* seed = XMScript->TheNextX();
    if (seed == nullptr) return;
    // Closed before anything else happens, so another press returns at IsReady until DoShot
    // reopens the gates.
    isShooting = true;
    canShoot = false;
    xBullet = seed;
    if (seed->_animator != nullptr) seed->_animator->SetTrigger("Dropping");
    // Booked into its cell before it flies: the column's next free cell moves up at once.
    seed->Cell = targetGridCell;
    targetGridCell->AddX(seed, seed->colourX, true);
    seed->hasShot = true;
    seed->isGoingToHaveBubble =
        targetGridCell->backgroundScript != nullptr && targetGridCell->backgroundScript->hasBubble;
    seed->Show(true);
    StartRoutine(DoShot(seed));
    if (!fromTamo) audio::SoundController::Instance().PlayTapSFX();
}

platform::Routine CannonFire::DoShot(X* seed) {
    // Busy for as long as the routine lives, however it ends: waiting for the seed, in flight,
    // checking the slides after the landing.
    const platform::ActivityToken busy = world().activity().Hold("throw");
    // Kept in a local because SetTargetGridCell may change the member while this routine is
    // suspended.
    GridCell* target = targetGridCell;
    while (!seed->readyToBounce) co_await platform::NextFrame();
    audio::SoundController::Instance().PlayNewSound(audio::Effect::SeedShot);
    audio::SoundController::Instance().PlayVoice();
    seed->StopTweens();

    Launcher* launcher = nullptr;
    // All launchers in flight: the throw waits for the first to come back.
    while ((launcher = _SeedThrowManager != nullptr ? _SeedThrowManager->FindAvailableLauncher() : nullptr) ==
           nullptr) {
        co_await platform::NextFrame();
    }
    const platform::Vec3 start =
        seed->seedParentTransform != nullptr ? seed->seedParentTransform->position() : seed->transform().position();
    launcher->transform().SetPosition(start);
    const platform::Vec3 targetPos = ViewPosition(target);
    const float theta = AngleBetweenVector2(start.xy(), targetPos.xy());
    const platform::Vec3 girl =
        _TamoAnim != nullptr ? _TamoAnim->gameObject()->transform().position() : transform().position();
    // The side and strength come from the girl's x, while theta was measured from the seed's
    // starting point.
    const ThrowAim aim = AimForOffset(girl.x - targetPos.x, theta);
    if (_TamoAnim != nullptr) {
        _TamoAnim->SetInteger("ThrowStrength", aim.throwStrength);
        _TamoAnim->SetInteger("faceThrow", 0);
        _TamoAnim->SetTrigger("headMove");
        _TamoAnim->SetTrigger("Throw");
    }
    if (launcher->_rigidBody != nullptr) {
        // Launchers are reused, so velocity left from an earlier flight is cleared before the new
        // force is added.
        launcher->_rigidBody->isKinematic = false;
        launcher->_rigidBody->velocity = {};
        launcher->_rigidBody->timeScale = world().Get<AnimationPace>().Factor();
        // With the default strengths, an angle of 45 gives 0.5 * 0.35 * 6 * 6 = 6.3 sideways
        // against 6 upward. The sideways part grows with the square of strengthOfThrow and the
        // upward part only linearly, so changing it also changes the lean.
        launcher->_rigidBody->AddForce(
            {aim.angle / 90.0f * strengthToApply * strengthOfThrow * strengthOfThrow, strengthOfThrow, 0},
            platform::ForceMode::Force);
    }
    if (seed->SnapScript != nullptr) {
        // A seed whose motion woke before the seed itself has not met it yet.
        if (seed->SnapScript->XScript == nullptr) seed->SnapScript->XScript = seed;
        seed->SnapScript->SetToLauncher(launcher);
    }
    // Fires once, until NewLevel clears the flag.
    if (!tutorialFourComplete && XMScript->levelID() == 3 && XMScript->worldID() == 0) {
        tutorialFourComplete = true;
        if (target->backgroundScript != nullptr) target->backgroundScript->TutorialFourComplete();
    }
    XMScript->FinishedWithX();
    seed->isBelowSlide = CheckIfSlideBelow(target);
    if (seed->isBelowSlide) ++XManager::numberBelowSlides;

    // A fixed wait that AnimationPace does not shorten, so the gap between throws is the same at
    // either animation speed.
    co_await platform::Seconds{0.2f};
    isShooting = false;
    canShoot = true;

    // Steer from the top of the arc (or from wherever the seed is, once it has landed early).
    co_await platform::Until{[launcher] {
        return launcher->_rigidBody == nullptr || !launcher->isActive || launcher->_rigidBody->velocity.y <= 0;
    }};
    if (launcher->isActive) {
        const float theta2 = AngleBetweenVector2(launcher->transform().position().xy(), ViewPosition(target).xy());
        launcher->SetPositionOfLauncher(start, theta2);
        if (seed->SnapScript != nullptr) seed->SnapScript->Launch();
    }
    // The check runs on the restructure component but is awaited here, which keeps the "throw"
    // activity held until it ends.
    if (_GridRestructure != nullptr) {
        platform::RoutineHandle slides = _GridRestructure->StartRoutine(_GridRestructure->CheckSlides(false));
        co_await slides;
    }
    co_await platform::NextFrame();
}
