/*
 * Flies pooled particles to board cells, one for each AnimateParticles call. SetParticles must
 * come first: it pairs particles and cells by index, so pickedParts[i] flies to arrayXs[i], and
 * particleCount tells how many have left. Update marks arrivals and, once the whole batch is
 * there, sets complete and calls StopParticle, which sends the particles home after a short wait.
 */
#include "round/EndOFLevelPS.h"

#include <cmath>

#include "board/GridCell.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "round/AnimationPace.h"
#include "round/EndOfLevelParticle.h"

namespace {
platform::Vec3 ViewPosition(const GridCell* cell) {
    return cell->background != nullptr ? cell->background->position() : cell->cellPosition;
}
}  // namespace

void EndOFLevelPS::Start() {
    // SetParticles may already have built the pool, and a second run would double it.
    if (!particles.empty()) return;
    platform::GameObject* parent = parentParticle != nullptr ? parentParticle : gameObject();
    for (int i = 0; i < kPoolSize; ++i) {
        platform::GameObject* p = world().Create("EndOfLevelParticle", parent);
        particles.push_back(p->AddComponent<EndOfLevelParticle>());
    }
}

void EndOFLevelPS::SetParticles(const std::vector<GridCell*>& arrayX) {
    if (particles.empty()) Start();
    pickedParts.clear();
    complete = false;
    particleCount = 0;
    // Cells beyond the pool get no particle: 30 cells with a pool of 25 make 25 pairs.
    for (std::size_t i = 0; i < arrayX.size() && i < particles.size(); ++i) {
        EndOfLevelParticle* p = particles[i];
        // A tween still running would pull the particle away from home again.
        platform::Tween::Cancel(p->moveTweenId);
        p->transform().localPosition = {};
        p->reached = false;
        pickedParts.push_back(p);
    }
    reached = false;
    arrayXs.assign(arrayX.begin(), arrayX.begin() + static_cast<long>(pickedParts.size()));
    updateParticles = true;
}

void EndOFLevelPS::AnimateParticles(bool sounds) {
    if (particleCount >= static_cast<int>(pickedParts.size())) return;
    EndOfLevelParticle* p = pickedParts[static_cast<std::size_t>(particleCount)];
    p->Set(sounds);
    platform::Tween::Cancel(p->moveTweenId);
    // The default speed is a duration: 2 seconds normally, 2 / 1.75 = 1.14 when fast.
    p->moveTweenId =
        platform::Tween::Move(p->gameObject(), ViewPosition(arrayXs[static_cast<std::size_t>(particleCount)]),
                              world().Get<AnimationPace>().Seconds(speed))
            .SetEase(platform::Ease::OutQuart)
            .Id();
    ++particleCount;
}

void EndOFLevelPS::Update() {
    if (!updateParticles) return;
    int arrived = 0;
    for (int i = 0; i < particleCount && i < static_cast<int>(pickedParts.size()); ++i) {
        EndOfLevelParticle* p = pickedParts[static_cast<std::size_t>(i)];
        const platform::Vec3 at = p->transform().position();
        const platform::Vec3 to = ViewPosition(arrayXs[static_cast<std::size_t>(i)]);
        // Arrival is judged by x and y only. The easing slows towards the end, so the 0.2 margin
        // lets the burst start before the tween finishes.
        if (!reached && std::fabs(at.x - to.x) < 0.2f && std::fabs(at.y - to.y) < 0.2f) {
            if (!p->reached) p->Reached();
        }
        if (p->reached) ++arrived;
    }
    if (!pickedParts.empty() && arrived >= static_cast<int>(pickedParts.size())) {
        complete = true;
        StopParticle();
    }
}

void EndOFLevelPS::StopParticle() {
    if (reached) return;
    reached = true;
    particleCount = 0;
    updateParticles = false;
    for (EndOfLevelParticle* p : pickedParts) {
        p->reached = false;
        // The particle is passed as a parameter because parameters are copied into the coroutine's
        // frame, while captures would die with the temporary lambda at the first wait.
        StartRoutine([](EndOfLevelParticle* part) -> platform::Routine {
            co_await PacedWait(part->world(), 0.25f);
            part->transform().localPosition = {};
        }(p));
    }
}
