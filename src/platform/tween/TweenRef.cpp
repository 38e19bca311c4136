/*
 * Finishes the setup of a tween by writing into its record, which is found by id through the
 * system on each call. The handle holds no pointer to the record, because the record is freed some
 * time after the tween ends.
 */
#include "platform/tween/TweenRef.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenRecord.h"
#include "platform/tween/TweenSystem.h"

namespace platform {
namespace {

template <class Change>
void Modify(TweenSystem* system, int id, Change change) {
    if (system == nullptr) return;
    if (TweenRecord* record = system->Find(id)) change(*record);
}

}  // namespace

TweenRef& TweenRef::SetEase(Ease ease) {
    Modify(system_, id_, [&](TweenRecord& r) { r.ease = ease; });
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    // Counted from when the tween was made. A negative delay becomes 0, and so does NaN, since
    // std::max keeps its first argument when the comparison fails.
    Modify(system_, id_, [&](TweenRecord& r) { r.delay = std::max(0.0f, seconds); });
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void(float)> onUpdate) {
    Modify(system_, id_, [&](TweenRecord& r) { r.onUpdate = std::move(onUpdate); });
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> onComplete) {
    Modify(system_, id_, [&](TweenRecord& r) { r.onComplete = std::move(onComplete); });
    return *this;
}

TweenRef& TweenRef::SetPingPong() {
    Modify(system_, id_, [](TweenRecord& r) { r.pingPong = true; });
    return *this;
}

TweenRef& TweenRef::SetIgnoreTimeScale(bool ignore) {
    Modify(system_, id_, [&](TweenRecord& r) { r.ignoreTimeScale = ignore; });
    return *this;
}

}  // namespace platform
