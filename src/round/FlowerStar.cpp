/*
 * Moves one flower through its states and drives the matching animator triggers, sounds and
 * tweens. MStart must come first, as it supplies the callbacks and the id that tie the flower to
 * its manager. SetX links it to a seed, SetState shows it in the hand and then on the seed, and
 * IncreaseMove counts captures until the fifth kills it. Swiped reports a win, whereupon the
 * manager sets OnComplete and later calls MoveToStatue; a death reports through resetCalled.
 * ResetLevel makes the flower free again.
 */
#include "round/FlowerStar.h"

#include "audio/SoundController.h"
#include "board/X.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "round/AnimationPace.h"
#include "round/FlowerStarManager.h"

void FlowerStar::Awake() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
}

void FlowerStar::MStart(std::function<void(FlowerStar*)> swiped, std::function<void(FlowerStar*)> reset,
                        std::function<void(int, int)> changeCol, platform::GameObject* endParent_, int id) {
    swipedComplete = std::move(swiped);
    resetCalled = std::move(reset);
    ChangeCol = std::move(changeCol);
    endParent = endParent_;
    iD = id;
}

// The new state is stored before any callback runs, so resetCalled already sees OnDeath. The
// animator may be missing: state, tweens and callbacks still work without it.
void FlowerStar::SetState(seedState state) {
    sState = state;
    platform::GameObject* self = gameObject();
    switch (state) {
        case NotInUse:
            // ResetLevel passes through here for unused flowers too, so Exit is triggered just for
            // one that is showing.
            if (_Anim != nullptr && _Anim->GetBool("active")) _Anim->SetTrigger("Exit");
            break;
        case OnTamo:
            // The parent must be set before this, since the zero position is local to it. Scale is
            // restored because an earlier trip to the statue leaves it at another size.
            self->transform().localScale = {1, 1, 1};
            self->transform().localPosition = {};
            audio::SoundController::Instance().PlayNewSound(audio::Effect::FlowerStarSpawn);
            if (_Anim != nullptr) {
                _Anim->SetBool("petalsFull", true);
                _Anim->SetTrigger("Spawn");
                _Anim->SetBool("active", true);
            }
            break;
        case OnSeed:
            self->transform().localScale = {1, 1, 1};
            audio::SoundController::Instance().PlayNewSound(audio::Effect::FlowerStarOnSeed);
            platform::Tween::Cancel(moveTweenId);
            moveTweenId = platform::Tween::MoveLocal(self, {0, 0, 0}, 0.2f).SetEase(platform::Ease::OutBack).Id();
            if (_Anim != nullptr) _Anim->SetTrigger("onSeed");
            break;
        case OnComplete:
        case OnDeath:
            platform::Tween::Cancel(moveTweenId);
            if (endParent != nullptr) self->SetParent(endParent, true);
            platform::Tween::Cancel(rotateTweenId);
            rotateTweenId = platform::Tween::Rotate(self, {0, 0, 0}, 0.2f).SetEase(platform::Ease::OutQuad).Id();
            if (state == OnComplete) {
                if (_Anim != nullptr) _Anim->SetTrigger("flowerAchieved");
                particlesPlaying = true;
            } else {
                if (_Anim != nullptr) _Anim->SetTrigger("flowerFailed");
                // The manager drops the flower from its list first, then the seed lets go of it;
                // the link is cleared last because RemoveFlowerStar is called through it.
                if (resetCalled) resetCalled(this);
                if (connectedX != nullptr) connectedX->RemoveFlowerStar();
                connectedX = nullptr;
            }
            break;
    }
}

void FlowerStar::SetX(X* x, int flowerCol_, int seedCol_, int) {
    connectedX = x;
    flowerCol = flowerCol_;
    seedCol = seedCol_;
    flowerSprites = FlowerStarManager::GetFlowerSprite(flowerCol_);
    if (_Anim != nullptr) _Anim->SetBool("petalsFull", true);
}

void FlowerStar::IncreaseMove() {
    // A flower loses nothing while its seed is still in the hand.
    if (connectedX == nullptr || connectedX->Cell == nullptr || !connectedX->hasShot) return;
    // Its seed is being taken by this very capture: the flower is won, not plucked.
    if (connectedX->beingRemoved) return;
    if (_Anim != nullptr) {
        _Anim->SetBool("petalsFull", false);
        // The count before this loss goes to the animator: 0 on the first counted call, 4 on the
        // fifth, after which moveCount is 5 and the flower dies.
        _Anim->SetInteger("PetalNum", moveCount);
        _Anim->SetTrigger("removePetal");
    }
    ++moveCount;
    if (moveCount > 4) SetState(OnDeath);
}

void FlowerStar::OnSwipe(bool v) {
    if (_Anim != nullptr) _Anim->SetBool("inSwipe", v);
}

void FlowerStar::Swiped() {
    if (_Anim != nullptr) {
        _Anim->SetBool("inSwipe", false);
        _Anim->SetBool("petalsFull", true);
    }
    // The callback runs while connectedX is still set. Clearing it afterwards makes later
    // IncreaseMove calls return early, so a won flower loses no petals.
    if (swipedComplete) swipedComplete(this);
    connectedX = nullptr;
    if (_Anim != nullptr) _Anim->ResetTrigger("removePetal");
}

void FlowerStar::Finished() { SetState(OnDeath); }

void FlowerStar::ChangeColour(int colourX) {
    seedCol = colourX;
    flowerCol = colourX;
    flowerSprites = FlowerStarManager::GetFlowerSprite(colourX);
    if (ChangeCol) ChangeCol(colourX, iD);
}

void FlowerStar::ResetLevel() {
    // SetState must run before active is cleared, or its check would fail and Exit would not be
    // triggered.
    SetState(NotInUse);
    if (_Anim != nullptr) {
        _Anim->SetBool("active", false);
        _Anim->ResetTrigger("flowerFailed");
        _Anim->ResetTrigger("flowerAchieved");
        _Anim->SetBool("inSwipe", false);
        _Anim->SetInteger("PetalNum", 0);
        _Anim->SetBool("petalsFull", true);
    }
    particlesPlaying = false;
    moveCount = 0;
    connectedX = nullptr;
}

void FlowerStar::MoveToStatue(platform::GameObject* parent) {
    platform::GameObject* self = gameObject();
    self->SetParent(parent, true);
    platform::Tween::Cancel(moveTweenId);
    platform::Tween::Cancel(scaleTweenId);
    const AnimationPace& pace = world().Get<AnimationPace>();
    moveTweenId = platform::Tween::MoveLocal(self, {0, 0, 0}, pace.Seconds(1.5f))
                      .SetEase(platform::Ease::OutQuart)
                      .OnComplete([this] { MoveComplete(); })
                      .Id();
    scaleTweenId =
        platform::Tween::Scale(self, {1.12f, 1.12f, 1.12f}, pace.Seconds(1.0f)).SetEase(platform::Ease::OutQuart).Id();
}

void FlowerStar::SetToStatue() {
    if (_Anim != nullptr) _Anim->SetTrigger("onFloor");
    platform::GameObject* self = gameObject();
    platform::Tween::Cancel(scaleTweenId);
    // The target is taken from the scale at this moment: after a finished MoveToStatue, 1.12 * 0.6
    // = 0.672. A second call would shrink it again.
    scaleTweenId =
        platform::Tween::Scale(self, self->transform().localScale * 0.6f, 0.3f).SetEase(platform::Ease::OutQuart).Id();
}

void FlowerStar::MoveComplete() { particlesPlaying = false; }
