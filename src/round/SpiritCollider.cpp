/*
 * Gives its own position as the destination and passes each arrival on to the linked goal, if
 * there is one.
 */
#include "round/SpiritCollider.h"

#include "platform/scene/GameObject.h"
#include "round/GoalCounter.h"

platform::Vec3 SpiritCollider::SpiritTargetPosition() const { return transform().position(); }

void SpiritCollider::SpiritArrived() {
    if (_Goal) _Goal->UpdateGoalValueWobble(-1);
}
