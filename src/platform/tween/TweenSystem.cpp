#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenTargets.h"

namespace platform {
namespace {

// Float frame times summed in double land a hair short of round durations now and then;
// this keeps a one-second tween from needing a 61st frame at 60 frames a second.
constexpr double kTimeTolerance = 1e-6;

// Lands exactly on the end points, which plain a + (b - a) * k does not always do.
float Mix(float a, float b, float k) {
    if (k == 0) return a;
    if (k == 1) return b;
    return a + (b - a) * k;
}
Vec3 Mix(Vec3 a, Vec3 b, float k) { return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k)}; }
Color Mix(Color a, Color b, float k) {
    return {Mix(a.r, b.r, k), Mix(a.g, b.g, k), Mix(a.b, b.b, k), Mix(a.a, b.a, k)};
}

AlphaTarget* AlphaTargetOf(GameObject* target) {
    return target != nullptr ? target->GetComponent<AlphaTarget>() : nullptr;
}

// Calls a callback kept in a record. The callback may replace itself through its TweenRef
// while it runs, so it is moved out for the call and put back only if nothing took its place.
template <class Fn, class... Args>
void CallKept(std::function<Fn>& slot, Args... args) {
    if (!slot) return;
    std::function<Fn> fn = std::move(slot);
    slot = nullptr;
    fn(args...);
    if (!slot) slot = std::move(fn);
}

bool MovesTransform(TweenKind kind) {
    return kind == TweenKind::Move || kind == TweenKind::MoveLocal || kind == TweenKind::Scale ||
           kind == TweenKind::Rotate;
}

const char* KindName(TweenKind kind) {
    switch (kind) {
        case TweenKind::Move: return "Move";
        case TweenKind::MoveLocal: return "MoveLocal";
        case TweenKind::Scale: return "Scale";
        case TweenKind::Rotate: return "Rotate";
        case TweenKind::Alpha: return "Alpha";
        case TweenKind::Value: return "Value";
        case TweenKind::Color: return "ColorTo";
    }
    return "Tween";
}

}  // namespace

TweenSystem::TweenSystem(World& world) : world_(world) {
    objectDestroyedHandler_ = world_.objectDestroyed.Add([this](GameObject* object) {
        for (auto& record : records_) {
            if (record->live && record->target == object) End(*record);
        }
    });
}

TweenSystem::~TweenSystem() { world_.objectDestroyed.Remove(objectDestroyedHandler_); }

TweenRecord& TweenSystem::Add(TweenKind kind, GameObject* target, float duration) {
    // Code that cancels and restarts many tweens between two frames must not pile up records.
    if (endedCount_ > 64 && endedCount_ * 2 > records_.size()) Compact();
    auto record = std::make_unique<TweenRecord>();
    record->id = ++lastId_;
    record->kind = kind;
    record->target = target;
    // A negative or NaN duration is a zero one: the tween lands on its first frame.
    record->duration = duration > 0 ? duration : 0;
    record->startTime = world_.clock().time;
    record->startUnscaledTime = world_.clock().unscaledTime;
    if (target == nullptr && (MovesTransform(kind) || kind == TweenKind::Alpha)) {
        // Still a real tween, so whoever waits for its completion is not left hanging.
        Log::Warning(std::string("Tween.") + KindName(kind) + ": no object to tween; it will only wait");
    }
    TweenRecord& raw = *record;
    byId_[raw.id] = &raw;
    records_.push_back(std::move(record));
    return raw;
}

TweenRef TweenSystem::RefTo(const TweenRecord& record) { return TweenRef(this, record.id); }

TweenRef TweenSystem::Value(GameObject* target, float from, float to, float duration,
                            std::function<void(float)> onUpdate) {
    TweenRecord& r = Add(TweenKind::Value, target, duration);
    r.from.x = from;
    r.to.x = to;
    r.setValue = std::move(onUpdate);
    return RefTo(r);
}

TweenRef TweenSystem::Move(GameObject* target, Vec3 worldTo, float duration) {
    TweenRecord& r = Add(TweenKind::Move, target, duration);
    r.to = worldTo;
    return RefTo(r);
}

TweenRef TweenSystem::MoveLocal(GameObject* target, Vec3 localTo, float duration) {
    TweenRecord& r = Add(TweenKind::MoveLocal, target, duration);
    r.to = localTo;
    return RefTo(r);
}

TweenRef TweenSystem::Scale(GameObject* target, Vec3 to, float duration) {
    TweenRecord& r = Add(TweenKind::Scale, target, duration);
    r.to = to;
    return RefTo(r);
}

TweenRef TweenSystem::Rotate(GameObject* target, Vec3 eulerTo, float duration) {
    TweenRecord& r = Add(TweenKind::Rotate, target, duration);
    r.to = eulerTo;
    return RefTo(r);
}

TweenRef TweenSystem::ColorTo(GameObject* target, Color from, Color to, float duration,
                              std::function<void(Color)> onUpdate) {
    TweenRecord& r = Add(TweenKind::Color, target, duration);
    r.fromColor = from;
    r.toColor = to;
    r.setColor = std::move(onUpdate);
    return RefTo(r);
}

TweenRef TweenSystem::Alpha(GameObject* target, float to, float duration) {
    TweenRecord& r = Add(TweenKind::Alpha, target, duration);
    r.to.x = to;
    return RefTo(r);
}

TweenRecord* TweenSystem::Find(int id) {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void TweenSystem::Cancel(int id) {
    if (TweenRecord* record = Find(id)) End(*record);
}

void TweenSystem::Cancel(GameObject* target) {
    if (target == nullptr) return;  // value tweens of no object are cancelled by id only
    for (auto& record : records_) {
        if (record->live && record->target == target) End(*record);
    }
}

bool TweenSystem::IsTweening(int id) const { return byId_.count(id) != 0; }

bool TweenSystem::IsTweening(GameObject* target) const {
    if (target == nullptr) return false;
    return std::any_of(records_.begin(), records_.end(), [&](const auto& r) { return r->live && r->target == target; });
}

void TweenSystem::OnPhase(Phase phase, World& world) {
    if (phase != Phase::Tweens || advancing_) return;
    advancing_ = true;
    const double now = world.clock().time;
    const double nowUnscaled = world.clock().unscaledTime;
    // Tweens made by callbacks during this pass join at the end and wait for the next frame.
    const std::size_t count = records_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& record = *records_[i];
        if (record.live) Advance(record, record.ignoreTimeScale ? nowUnscaled : now);
    }
    advancing_ = false;
    Compact();
}

void TweenSystem::Advance(TweenRecord& record, double now) {
    // An object on its way out takes its tweens with it, without their callbacks.
    if (record.target != nullptr && record.target->destroyPending()) {
        End(record);
        return;
    }
    const double began = record.ignoreTimeScale ? record.startUnscaledTime : record.startTime;
    const double running = now - began - record.delay;
    if (running < -kTimeTolerance) return;
    if (!record.started) Start(record);
    const double length = record.pingPong ? 2.0 * record.duration : record.duration;
    if (running >= length - kTimeTolerance) {
        Complete(record);
        return;
    }
    float t = static_cast<float>(running / record.duration);
    if (t > 1) t = 2 - t;  // on the way back of a ping-pong
    Apply(record, EaseValue(record.ease, t));
}

void TweenSystem::Start(TweenRecord& record) {
    record.started = true;
    GameObject* target = record.target;
    if (target == nullptr) return;
    Transform& transform = target->transform();
    switch (record.kind) {
        case TweenKind::Move: record.from = transform.position(); break;
        case TweenKind::MoveLocal: record.from = transform.localPosition; break;
        case TweenKind::Scale: record.from = transform.localScale; break;
        case TweenKind::Rotate: record.from = transform.localEulerAngles; break;
        case TweenKind::Alpha:
            if (AlphaTarget* alpha = AlphaTargetOf(target)) {
                record.from.x = alpha->GetAlpha();
            } else {
                Log::Warning("Tween.Alpha: \"" + target->name() +
                             "\" has no component that takes an alpha; nothing will fade");
                record.from.x = record.to.x;
            }
            break;
        case TweenKind::Value:
        case TweenKind::Color: break;  // their start was given
    }
}

void TweenSystem::Apply(TweenRecord& record, float eased) {
    GameObject* target = record.target;
    float reported = eased;
    switch (record.kind) {
        case TweenKind::Value:
            reported = Mix(record.from.x, record.to.x, eased);
            CallKept(record.setValue, reported);
            break;
        case TweenKind::Color: CallKept(record.setColor, Mix(record.fromColor, record.toColor, eased)); break;
        case TweenKind::Alpha:
            reported = Mix(record.from.x, record.to.x, eased);
            // Looked up each frame: the component may have gone while its object stays.
            if (AlphaTarget* alpha = AlphaTargetOf(target)) alpha->SetAlpha(reported);
            break;
        case TweenKind::Move:
            if (target) target->transform().SetPosition(Mix(record.from, record.to, eased));
            break;
        case TweenKind::MoveLocal:
            if (target) target->transform().localPosition = Mix(record.from, record.to, eased);
            break;
        case TweenKind::Scale:
            if (target) target->transform().localScale = Mix(record.from, record.to, eased);
            break;
        case TweenKind::Rotate:
            if (target) target->transform().localEulerAngles = Mix(record.from, record.to, eased);
            break;
    }
    if (record.live) CallKept(record.onUpdate, reported);
}

void TweenSystem::Complete(TweenRecord& record) {
    Apply(record, record.pingPong ? 0.0f : 1.0f);
    if (!record.live) return;  // cancelled by its own last update
    std::function<void()> onComplete = std::move(record.onComplete);
    End(record);
    if (onComplete) onComplete();
}

void TweenSystem::End(TweenRecord& record) {
    record.live = false;
    byId_.erase(record.id);
    ++endedCount_;  // the record itself goes later: one of its callbacks may be running now
}

void TweenSystem::Compact() {
    if (endedCount_ == 0 || advancing_) return;
    endedCount_ = 0;
    records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return !r->live; }),
                   records_.end());
}

}  // namespace platform
