#pragma once
// Advances every enabled animator once a frame, in the animator phase, by the frame's game time.
// Animators join when enabled and leave when disabled, also in the middle of a pass (an event
// may switch another object off).
//
// Most animators rest most of the time, waiting for a parameter with only their clocks moving:
// a resting animator is skipped by the pass, and its clock catches up when it wakes (a
// parameter set, a state played, its speed changed) or leaves; its time read meanwhile counts
// the passes it was skipped in. Animators keep their order, resting or not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/scene/World.h"

namespace platform {

class Animator;

class AnimatorSystem : public System {
public:
    explicit AnimatorSystem(World& world);
    ~AnimatorSystem() override;

    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const;
    void OnPhase(Phase phase, World& world) override;

private:
    friend class Animator;
    // The animator advancing now rests from the next pass on.
    void Rest(std::size_t index);
    void Wake(std::size_t index);
    void MarkAwake(std::size_t index, bool awake);
    // The first animator from `index` on that is awake, or the end.
    std::size_t NextAwake(std::size_t index) const;
    // Animator seconds of the passes the animator at `index` has had, this frame's included once
    // the pass has reached it.
    double PassedFor(std::size_t index) const;
    void Reindex(std::size_t from);

    std::vector<Animator*> entries_;  // null where one left during a pass
    // One bit for each entry that is awake (its animator not resting): the pass finds the few
    // awake animators among the many resting ones a word at a time.
    std::vector<std::uint64_t> awake_;
    double passed_ = 0;  // animator seconds of every pass begun
    float passDelta_ = 0;
    std::size_t passIndex_ = 0;  // the animator the pass is advancing
    bool advancing_ = false;
    bool hasHoles_ = false;
};

}  // namespace platform
