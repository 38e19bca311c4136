#pragma once
// The tweening service of one world: it advances every running tween once a frame, after the
// components' Update and the routines (Phase::Tweens).
//
// A tween made during a frame begins counting from that moment of game time, so it lasts
// exactly as long as a routine waiting the same number of seconds. Callbacks may start,
// cancel or change tweens (their own included); a tween started from a callback first moves
// on the next frame.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRef.h"

namespace platform {

struct TweenRecord;
enum class TweenKind;

class TweenSystem : public System {
public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void OnPhase(Phase phase, World& world) override;

    TweenRef Value(GameObject* target, float from, float to, float duration, std::function<void(float)> onUpdate);
    TweenRef Move(GameObject* target, Vec3 worldTo, float duration);
    TweenRef MoveLocal(GameObject* target, Vec3 localTo, float duration);
    TweenRef Scale(GameObject* target, Vec3 to, float duration);
    TweenRef Rotate(GameObject* target, Vec3 eulerTo, float duration);
    TweenRef ColorTo(GameObject* target, Color from, Color to, float duration, std::function<void(Color)> onUpdate);
    TweenRef Alpha(GameObject* target, float to, float duration);

    // A cancelled tween stays where it got to and calls nothing more.
    void Cancel(int id);
    void Cancel(GameObject* target);
    bool IsTweening(int id) const;
    bool IsTweening(GameObject* target) const;
    std::size_t RunningCount() const { return byId_.size(); }

    TweenRecord* Find(int id);  // null once the tween has ended

private:
    TweenRecord& Add(TweenKind kind, GameObject* target, float duration);
    TweenRef RefTo(const TweenRecord& record);
    void Advance(TweenRecord& record, double now);
    void Start(TweenRecord& record);
    void Apply(TweenRecord& record, float eased);
    void Complete(TweenRecord& record);
    void End(TweenRecord& record);  // quietly, without callbacks
    void Compact();

    World& world_;
    int objectDestroyedHandler_ = 0;
    int lastId_ = 0;
    std::vector<std::unique_ptr<TweenRecord>> records_;  // in the order they were made
    std::unordered_map<int, TweenRecord*> byId_;         // live tweens only
    bool advancing_ = false;
    std::size_t endedCount_ = 0;  // records that have ended and wait to be dropped
};

}  // namespace platform
