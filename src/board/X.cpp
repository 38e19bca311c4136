/*
 * Runs one pooled seed: its animator states, the critter shown for its colour, its link to a cell,
 * and its way back to the pool. NewCell ties the seed to a cell, ShuffleMode shrinks and regrows
 * it around a colour change, and RemoveTheX plays the exit and ends in ResetX, which prepares the
 * seed for its next use. Callers set colourX themselves, and must do so before NewCell or the
 * regrowing half of ShuffleMode, since both read it.
 */
#include "board/X.h"

#include "board/BubbleLogic.h"
#include "board/GridCell.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "board/XParticles.h"
#include "board/XSnapPosition.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "round/FlowerStar.h"

using platform::Routine;
using platform::Seconds;

// Fills only empty fields, so references assigned earlier win. The child lookups pass true to
// include inactive children.
void X::Awake() {
    platform::GameObject* self = gameObject();
    if (!_animator) _animator = self->GetComponent<platform::Animator>();
    if (!SnapScript) SnapScript = self->GetComponent<XSnapPosition>();
    if (!_bubbleLogic) _bubbleLogic = self->GetComponentInChildren<BubbleLogic>(true);
    if (!_xParticles) _xParticles = self->GetComponentInChildren<XParticles>(true);
    if (!cg) cg = self->GetComponent<platform::CanvasGroup>();
}

bool X::IsShown() const { return gameObject()->activeSelf(); }

void X::Show(bool show) { gameObject()->SetActive(show); }

void X::StopTweens() {
    if (SnapScript) SnapScript->CancelTween();
    // The shuffle tween may run on seedTransform's object, which cancelling by the seed's own
    // object would miss, so it is cancelled by id.
    platform::Tween::Cancel(shuffleTweenId_);
    platform::Tween::Cancel(gameObject());
}

// Records the current position as the default, so the seed must already stand in its resting
// place. It stays transparent until something raises the alpha.
void X::MStart() {
    transform().localEulerAngles = {};
    defaultPos = transform().position();
    jumpPos = {3.313f, 0.83f, -0.189f};
    if (cg) cg->alpha = 0;
}

void X::SpawnToGrid() {
    if (_animator) _animator->SetTrigger("Intro");
}

void X::HideSeed() {
    if (_animator) _animator->SetTrigger("Outro");
}

// Leaves colourX alone. Without an animator it returns early and the critters do not change
// either.
void X::SetCritterLayer(int val) {
    if (!_animator) return;
    _animator->SetBool("active", true);
    if (IsShown() && _animator->enabled()) _animator->SetInteger("color", val);
    // An index out of range is only logged: the loop then matches no critter and hides them all.
    // With 2, critters[2] alone is active.
    if (val < 0 || val >= static_cast<int>(critters.size())) platform::Log::Warning("Grrr");
    for (std::size_t i = 0; i < critters.size(); ++i) {
        if (critters[i]) critters[i]->SetActive(static_cast<int>(i) == val);
    }
}

void X::IceBlockActivate(bool active) {
    if (_animator) {
        _animator->SetBool("inIce", active);
        if (active) _animator->SetTrigger("Intro");
    }
    // Recorded even without an animator, so the flag holds for code that reads it.
    inIce = active;
}

void X::IceBlockPop() {
    if (_animator) _animator->SetTrigger("PopBubble");
}

void X::OpenEyes() {
    if (hasStarFlower && flowerStar) flowerStar->OnSwipe(true);
    if (_animator) _animator->SetBool("FingerON", true);
    if (Cell && Cell->backgroundScript) Cell->backgroundScript->BackgroundAnim();
}

// Undoes the seed's half of OpenEyes only; the cell background is put back by ResetAnim.
void X::CloseEyes() {
    if (_animator) _animator->SetBool("FingerON", false);
    if (hasStarFlower && flowerStar) flowerStar->OnSwipe(false);
}

void X::ResetAnim() {
    CloseEyes();
    if (Cell && Cell->backgroundScript) Cell->backgroundScript->ResetFromSwipe();
}

void X::SwipeOff() { ResetAnim(); }

void X::AddToSwap() {
    if (_animator) _animator->SetBool("Swap", true);
}

void X::RemoveSwap() {
    if (_animator) _animator->SetBool("Swap", false);
}

void X::ActivateWrongShape() {
    if (_animator) _animator->SetTrigger("Incorrect");
}

void X::SetHasBubble() {
    if (_bubbleLogic) _bubbleLogic->IsInABubble(true);
    hasBubble = true;
}

void X::SetFlowerStar(FlowerStar* flowerS) {
    hasStarFlower = flowerS != nullptr;
    flowerStar = flowerS;
}

void X::RemoveFlowerStar() {
    hasStarFlower = false;
    flowerStar = nullptr;
}

// Cell is set before the new cell is told. Null detaches the seed without telling the old cell.
void X::NewCell(GridCell* newCell) {
    if (_animator) _animator->SetBool("active", true);
    Cell = newCell;
    if (newCell) newCell->SwappedX(this, colourX);
}

void X::ShuffleMode(bool v) {
    platform::GameObject* body = seedTransform ? seedTransform->gameObject() : gameObject();
    // The earlier scaling is cancelled first, or a shrink and a growth would pull on the same
    // scale.
    platform::Tween::Cancel(shuffleTweenId_);
    if (v) {
        shuffleTweenId_ = platform::Tween::Scale(body, {0, 0, 0}, 0.5f).SetEase(platform::Ease::InQuad).Id();
        return;
    }
    if (hasStarFlower && flowerStar) flowerStar->ChangeColour(colourX);
    shuffleTweenId_ = platform::Tween::Scale(body, {1, 1, 1}, 0.5f).SetEase(platform::Ease::OutQuad).Id();
}

void X::Finishedjump() { transform().SetPosition(jumpPos); }

void X::ResetX() {
    // Without an animator nothing at all is reset.
    if (!_animator) return;
    _animator->ResetTrigger("exitBubble");
    _animator->SetBool("InBubble", false);
    _animator->SetBool("FingerON", false);
    _animator->SetBool("active", false);
    if (_bubbleLogic) _bubbleLogic->Reset();
    hasBubble = false;
    beingRemoved = false;
    if (SnapScript) SnapScript->Reset();
    isactive = false;
    hasShot = false;
    Cell = nullptr;
    // Cancelled before the scales are restored, or a running shrink would overwrite them.
    platform::Tween::Cancel(shuffleTweenId_);
    if (seedTransform) seedTransform->localScale = {1, 1, 1};
    if (seedParentTransform) seedParentTransform->localScale = {1, 1, 1};
    transform().SetPosition({0, 0, 0});
    transform().localEulerAngles = {};
    if (seedCanvas) seedCanvas->alpha = 1;
    // The seed is made transparent, not deactivated. colourX keeps its old value until the next
    // user sets it.
    if (cg) cg->alpha = 0;
    inIce = false;
    swipePopped = false;
    // A pooled seed must not carry its last flight into its next deal: a stale bubble flag would
    // count a bubble that is not there, and a seed taken in flight above a slide would hold the
    // count of such seeds up for good (the board waits for it before it shuffles).
    isGoingToHaveBubble = false;
    if (isBelowSlide) {
        // Clearing the flag along with the count keeps a second reset from subtracting twice.
        isBelowSlide = false;
        XManager::numberBelowSlides -= 1;
    }
}

Routine X::RemoveTheX(bool fromSwipe, float invokeTime, bool popSeeds, bool outro, SpiritTarget* statueCollider,
                      platform::Color particleSeedCol, std::string mat) {
    // Set before the delay, so the seed already reads as leaving while it is still on the board.
    beingRemoved = true;
    co_await Seconds{invokeTime};
    StopTweens();
    float wait = 0;
    if (!outro && _animator) _animator->SetBool("active", false);
    if (fromSwipe) {
        if (hasStarFlower && flowerStar) {
            FlowerStar* star = flowerStar;
            star->Swiped();
            RemoveFlowerStar();
        }
        swipePopped = true;
        if (_xParticles && statueCollider) _xParticles->SetParticle(statueCollider, mat, particleSeedCol);
        wait += 1.0f;
    }
    // If popSeeds and outro are both set, only the pop plays.
    if (popSeeds) {
        if (_animator) _animator->SetTrigger("Pop");
        // The short pause lets the animator enter the triggered state, so the length read next
        // belongs to it. A swiped seed with a 0.8 s pop waits 1.0 + 0.8 = 1.8 s more.
        co_await Seconds{0.02f};
        if (_animator && _animator->layerCount() > 1) wait += _animator->CurrentStateLength(1);
    } else if (outro) {
        if (_animator) _animator->SetTrigger("Outro");
        co_await Seconds{0.02f};
        if (_animator && _animator->layerCount() > 1) wait += _animator->CurrentStateLength(1);
        // A star already released by the swipe branch is no longer linked, so it is not finished a
        // second time.
        if (hasStarFlower && flowerStar) {
            FlowerStar* star = flowerStar;
            star->Finished();
            RemoveFlowerStar();
        }
    }
    co_await Seconds{wait};
    // Runs last because it clears the cell link and beingRemoved, which marks the seed as free
    // again.
    ResetX();
}
