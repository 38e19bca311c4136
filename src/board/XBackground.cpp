/*
 * Keeps the view of one board cell in step with its GridCell record: the state visual, the
 * outlines, the bubble and the short animations. SetGridCell ties the view to a record, and
 * SetGridState then writes a state code to the record, the animator and the visuals together.
 * AddXTasks promises a bubble to one seed, and SetBecaudeOFDist ends the promise when that seed
 * has come close or leaves. Timed work runs as named operations registered in Awake, as tweens
 * whose ids are kept for cancelling, or as routines that hold seed pointers across their waits.
 */
#include "board/XBackground.h"

#include <cmath>

#include "audio/SoundController.h"
#include "board/BubbleLogic.h"
#include "board/CellRotationLogic.h"
#include "board/GridCell.h"
#include "board/X.h"
#include "board/XManager.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

using platform::Routine;
using platform::Seconds;
using platform::Until;

void XBackground::Awake() {
    platform::GameObject* self = gameObject();
    // References the scene has already set are kept; only the null ones are looked up on this
    // object.
    if (!animator) animator = self->GetComponent<platform::Animator>();
    if (!XBCollider) XBCollider = self->GetComponent<platform::Collider2D>();
    if (!_RotateLogic) _RotateLogic = self->GetComponent<CellRotationLogic>();
    bScale = transform().localScale;
    // Invoke, InvokeRepeating and CancelInvoke find these operations by text, so a name changed
    // here must change at its call too.
    DefineOperation("HideNoInteractionAnimPlay", [this] { HideNoInteractionAnimPlay(); });
    DefineOperation("ResetFromSwipe", [this] { ResetFromSwipe(); });
    DefineOperation("LevelFourTut", [this] { LevelFourTut(); });
}

// Takes the rest size again, so a scale applied between Awake and Start becomes the one
// ResetFromSwipe grows back to.
void XBackground::Start() { bScale = transform().localScale; }

X* XBackground::_X_() const { return gridCell ? gridCell->_X_ : nullptr; }

bool XBackground::IsStateShown(int v) const {
    if (v < 0 || v >= static_cast<int>(gridStates.size()) || !gridStates[static_cast<std::size_t>(v)]) return false;
    return gridStates[static_cast<std::size_t>(v)]->activeSelf();
}

float XBackground::OutlineAlpha() const { return cellWhiteOutline ? cellWhiteOutline->alpha : 0.0f; }

// ---------------------------------------------------------------- logical state

void XBackground::SetGridCell(GridCell* _gridCell) {
    if (animator) {
        // A trigger still pending from the previous record would otherwise play on the new one.
        animator->ResetTrigger("HasBubble");
        animator->ResetTrigger("HideNoInteraction");
    }
    gridCell = _gridCell;
    if (_RotateLogic) _RotateLogic->MStart(_gridCell);
}

void XBackground::SetGridState(int v) {
    if (v == XManager::Bubble) {
        // The flag is raised here but not lowered for other codes; whoever ends a bubble clears
        // hasBubble itself. A new bubble has no taker yet.
        hasBubble = true;
        bubbleTaker_ = nullptr;
        if (animator) animator->SetTrigger("HasBubble");
    }
    if (gridCell) gridCell->gridState = v;
    if (animator) animator->SetInteger("CellType", v);
    // Exactly the visual at index v is left on. A code outside the list, or one with a null entry,
    // leaves the cell with no visual.
    for (std::size_t i = 0; i < gridStates.size(); ++i) {
        if (gridStates[i]) gridStates[i]->SetActive(static_cast<int>(i) == v);
    }
}

// Adds one visual without turning the others off and without telling the animator, so the caller
// pairs it with RemoveSpecific, as PopBubble does.
void XBackground::ActivateSpecific(int gridsate_) {
    if (gridCell) gridCell->gridState = gridsate_;
    if (gridsate_ >= 0 && gridsate_ < static_cast<int>(gridStates.size()) &&
        gridStates[static_cast<std::size_t>(gridsate_)]) {
        gridStates[static_cast<std::size_t>(gridsate_)]->SetActive(true);
    }
}

// Only the visual goes; the record keeps its state code until something else writes it.
void XBackground::RemoveSpecific(int gridsate_) {
    if (gridsate_ >= 0 && gridsate_ < static_cast<int>(gridStates.size()) &&
        gridStates[static_cast<std::size_t>(gridsate_)]) {
        gridStates[static_cast<std::size_t>(gridsate_)]->SetActive(false);
    }
}

void XBackground::SetNoInteractionState() { SetGridState(XManager::Empty); }

void XBackground::InteractionMode() {
    if (animator) animator->ResetTrigger("HideNoInteraction");
    cellHideMode = CellHideMode::none;
    // Must come before SetNormalCell, which returns at once while the mode is no_interaction and
    // would leave the outlines hidden.
    currentMode = CellNormalMode::normal;
    SetNormalCell(CellNormalMode::normal);
}

void XBackground::NoInteractionMode() {
    if (cellOutline) cellOutline->SetActive(false);
    if (cellWhiteOutline) cellWhiteOutline->gameObject()->SetActive(false);
    cellHideMode = CellHideMode::hide;
    currentMode = CellNormalMode::no_interaction;
}

void XBackground::SetNormalCell(CellNormalMode mode) {
    // A cell out of play ignores highlight requests, so AddToNextCell cannot bring its outline
    // back; InteractionMode lifts the lock.
    if (currentMode == CellNormalMode::no_interaction) return;
    // Ends the fade still running, so that two tweens do not pull the same alpha towards different
    // values.
    platform::Tween::Cancel(outlineTweenId_);
    outlineTweenId_ = 0;
    if (mode == CellNormalMode::highlight || mode == CellNormalMode::normal) {
        if (cellOutline) cellOutline->SetActive(true);
        if (cellWhiteOutline) {
            cellWhiteOutline->gameObject()->SetActive(true);
            const float to = mode == CellNormalMode::highlight ? 1.0f : 0.0f;
            outlineTweenId_ =
                platform::Tween::Alpha(cellWhiteOutline->gameObject(), to, 0.22f).SetEase(platform::Ease::InSine).Id();
        }
    }
    currentMode = mode;
}

void XBackground::AddToNextCell() { SetNormalCell(CellNormalMode::highlight); }
void XBackground::ChangeColour() { SetNormalCell(CellNormalMode::normal); }
void XBackground::RemoveFromNextCell() { SetNormalCell(CellNormalMode::normal); }

void XBackground::HideAndNoInteraction(float removeTime, bool endSeq) {
    // The record turns Empty at once, so cell searches skip it while the picture still waits for
    // its animation. With endSeq the wait is halved: 0.65 s becomes 0.325 s.
    if (gridCell) gridCell->gridState = XManager::Empty;
    Invoke("HideNoInteractionAnimPlay", endSeq ? removeTime * 0.5f : removeTime);
}

void XBackground::HideNoInteractionAnimPlay() {
    if (animator) animator->SetTrigger("HideNoInteraction");
    audio::SoundController::Instance().PlayNewSound(audio::Effect::CellHides);
}

void XBackground::CellNotInUseTapFeedback() {
    // Runs only for cells not marked in use. Glass_03, blocks, slides and empty cells give no
    // answer to a tap.
    if (!gridCell || gridCell->inUse) return;
    const int state = gridCell->gridState;
    if (state == XManager::Normal || state == XManager::Bubble || state == XManager::Glass_01 ||
        state == XManager::Glass_02) {
        if (animator) animator->SetTrigger("Clicked");
    }
}

void XBackground::AddXTasks() {
    X* seed = _X_();
    if (!hasBubble || !seed) return;
    // A cell gives its bubble once, to the first seed that comes to it.
    if (bubbleTaker_ != nullptr && bubbleTaker_ != seed) return;
    // Remembering the taker lets SeedLeft tell that seed from others; the same seed may call again
    // without harm to the promise.
    bubbleTaker_ = seed;
    seed->SetHasBubble();
}

void XBackground::SeedLeft(const X* leaving) {
    // The bubble went on with the seed that took it before that seed arrived.
    if (hasBubble && leaving != nullptr && leaving == bubbleTaker_) SetBecaudeOFDist(false);
}

// ---------------------------------------------------------------- animations

void XBackground::StopScaleTween() {
    platform::Tween::Cancel(scaleTweenId_);
    scaleTweenId_ = 0;
    // A cancelled grow-back sends no more updates, so its hold on the world is let go here or the
    // world would stay busy.
    regrowing_.Release();
}

void XBackground::BackgroundAnim() {
    if (animator) animator->Play("XBackgroundAnim");
    StopScaleTween();
    scaleTweenId_ = platform::Tween::Scale(gameObject(), bScale * 1.12f, 1.5f).SetEase(platform::Ease::OutQuint).Id();
}

void XBackground::ResetFromSwipe() {
    if (animator) {
        animator->SetBool("CellRewarding", false);
        if (animator->GetBool("CellBoost")) animator->SetTrigger("Pop");
    }
    // Comes before the new hold is taken, because stopping the old tween releases regrowing_.
    StopScaleTween();
    transform().localScale = {0, 0, 0};
    // Shrunk to nothing the view cannot be seen, and its hit area cannot be pressed: a press now
    // would be lost, so the world stays busy until the grow-back has given the view a size.
    regrowing_ = world().activity().Hold("cell view grows back");
    scaleTweenId_ = platform::Tween::Scale(gameObject(), bScale, 1.0f)
                        .SetEase(platform::Ease::OutElastic)
                        .OnUpdate([this](float grown) {
                            // The first update above zero ends the hold; the remaining part of the
                            // one-second growth does not keep the world busy.
                            if (grown > 0) regrowing_.Release();
                        })
                        .Id();
}

void XBackground::XConnectAtBeginning() {
    X* seed = _X_();
    if (seed && seed->hasBubble && hasBubble) {
        // Restarts the wait, so at most one distance check runs for this cell.
        StopRoutine(distanceCheck_);
        distanceCheck_ = StartRoutine(CheckDistanceFromBubble());
    }
}

Routine XBackground::CheckDistanceFromBubble() {
    // The seed is looked up afresh on each test. The wait also ends when the cell has lost its
    // seed, and then the bubble stays as it is.
    co_await Until{[this] { return !_X_() || CheckDistance() <= 0.1f; }};
    if (_X_()) SetBecaudeOFDist(true);
}

float XBackground::CheckDistance() const {
    X* seed = _X_();
    if (!seed) return 0;
    const platform::Vec3 a = transform().position(), b = seed->transform().position();
    // Depth is ignored: offsets of 0.03 and 0.04 give 0.05, which is within the 0.1 that counts as
    // arrived.
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Turns the bubble cell into a Normal one. With setAnim the cell's seed is also shown inside the
// bubble; SeedLeft passes false because the seed is moving on.
void XBackground::SetBecaudeOFDist(bool setAnim) {
    X* seed = _X_();
    if (setAnim && seed && seed->_animator) seed->_animator->SetBool("InBubble", true);
    hasBubble = false;
    bubbleTaker_ = nullptr;
    SetGridState(XManager::Normal);
}

Routine XBackground::PopBubble(float time, X* _x, platform::GameObject* newParent, float random, float timeToFloat,
                               float delay) {
    (void)random;
    // Both the cell and the seed lose their bubble flags before the first wait, so code running
    // during the pause already sees the bubble as gone.
    if (hasBubble) {
        hasBubble = false;
        bubbleTaker_ = nullptr;
        RemoveSpecific(XManager::Bubble);
        ActivateSpecific(XManager::Normal);
    }
    if (_x) {
        _x->hasBubble = false;
        _x->isGoingToHaveBubble = false;
    }
    co_await Seconds{time};
    // The pointer is read after the first wait and used until the end, about three seconds past
    // the burst, so the seed must outlive the routine or the routine must be stopped first.
    BubbleLogic* bubble = _x ? _x->_bubbleLogic : nullptr;
    if (bubble) bubble->FloatToTarget(newParent, timeToFloat, delay);
    audio::SoundController::Instance().PlayNewSound(audio::Effect::BubbleRelease);
    if (_x && _x->_animator) {
        _x->_animator->SetBool("InBubble", false);
        _x->_animator->SetTrigger("PopBubble");
    }
    co_await Seconds{0.2f};
    audio::SoundController::Instance().PlayNewSound(audio::Effect::Blossom);
    // With time 0.5, timeToFloat 1 and delay 0.2, the release comes at 0.5 s, the blossom at 0.7
    // s, the burst at 1.84 s and the reset at 4.84 s.
    co_await Seconds{timeToFloat + 0.7f * delay};
    if (bubble) bubble->PopBubble();
    audio::SoundController::Instance().PlayNewSound(audio::Effect::BubbleBurst);
    co_await Seconds{3.0f};
    if (bubble) bubble->Reset();
}

Routine XBackground::PopIce(int gridState, float removeTime) {
    // The glass code is passed by value, so the right sound plays even if the cell's state changes
    // during this wait.
    co_await Seconds{removeTime};
    if (animator) animator->SetTrigger("icepop");
    if (gridState == XManager::Glass_01) audio::SoundController::Instance().PlayNewSound(audio::Effect::Glass1Breaks);
    if (gridState == XManager::Glass_02) audio::SoundController::Instance().PlayNewSound(audio::Effect::Glass2Breaks);
    if (gridState == XManager::Glass_03) audio::SoundController::Instance().PlayNewSound(audio::Effect::Glass3Breaks);
}

void XBackground::ActivateSlide() {
    if (animator) animator->SetTrigger("slide");
}

// Plays the tap animation after 4 s, then at 5.5 s, 7 s and so on until TutorialFourComplete
// cancels it by the same name.
void XBackground::TutorialFourStart() { InvokeRepeating("LevelFourTut", 4.0f, 1.5f); }

void XBackground::TutorialFourComplete() { CancelInvoke("LevelFourTut"); }

void XBackground::LevelFourTut() {
    if (animator) animator->SetTrigger("Clicked");
}
