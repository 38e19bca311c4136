/*
 * Times and picks the girl's small animations from inside the animator's states. Entering a state
 * draws a random wait or reaction, and the per-frame update counts time and sets the trigger. The
 * tap choice is remembered across instances, so a reaction is not repeated straight away.
 */
#include "progress/TamoBehaviours.h"

#include <memory>

#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "round/ShowFlower.h"

// -1 means no reaction yet, so the first pick draws from all five.
platform::WorldLocal<int> TamoTapLogic::previousTap{-1};

namespace {
float FrameTime(platform::Animator& animator) { return animator.world().clock().deltaTime; }
}  // namespace

void TamoBlink::OnStateEnter(platform::Animator&, int) {
    waitingTime = platform::Random::Range(6.0f, 10.0f);
    waiting = true;
}

void TamoBlink::OnStateUpdate(platform::Animator& animator, int) {
    if (!waiting) return;
    waitingTime -= FrameTime(animator);
    if (waitingTime <= 0) {
        // Cleared so that one visit to the state blinks once; only a new entry starts another
        // wait.
        waiting = false;
        animator.SetTrigger("blink");
    }
}

void TamoTapLogic::OnStateEnter(platform::Animator& animator, int) {
    // Four reactions other than the last one, uniformly.
    int pick = platform::Random::Range(0, previousTap >= 0 && previousTap <= 4 ? 4 : 5);
    // Skips over the last reaction: with previousTap 2, draws 0 and 1 stay, while 2 and 3 become 3
    // and 4.
    if (previousTap >= 0 && previousTap <= 4 && pick >= previousTap) ++pick;
    animator.SetInteger("tapped", pick);
    previousTap = pick;
}

void YawnTimer::OnStateEnter(platform::Animator&, int) {
    yawnTimer = 0;
    maxYawn = platform::Random::Range(10.0f, 20.0f);
}

void YawnTimer::OnStateUpdate(platform::Animator& animator, int) {
    yawnTimer += FrameTime(animator);
    if (yawnTimer >= maxYawn) {
        animator.SetTrigger("Yawn");
        // Only the count restarts. maxYawn is kept until the state is entered again, so later
        // yawns in one visit come at the same interval.
        yawnTimer = 0;
    }
}

void RegisterTamoBehaviours() {
    using platform::Animator;
    Animator::RegisterBehaviour("TamoBlink", [] { return std::make_unique<TamoBlink>(); });
    Animator::RegisterBehaviour("TamoTapLogic", [] { return std::make_unique<TamoTapLogic>(); });
    Animator::RegisterBehaviour("YawnTimer", [] { return std::make_unique<YawnTimer>(); });
    Animator::RegisterBehaviour("mushroomIntro", [] { return std::make_unique<mushroomIntro>(); });
    Animator::RegisterBehaviour("ShowFlower", [] { return std::make_unique<ShowFlower>(); });
}
