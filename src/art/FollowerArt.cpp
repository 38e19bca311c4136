/*
 * Moves the canvas into the target's own space for DrawAt and undoes both pushes after it,
 * skipping a missing, inactive or dying target.
 */
#include "art/FollowerArt.h"

#include "platform/render/Canvas.h"
#include "platform/scene/GameObject.h"

namespace art {

void FollowerArt::Draw(platform::Canvas& canvas) {
    if (target == nullptr || !target->activeInHierarchy() || target->destroyPending()) return;
    canvas.PushWorldSpace();
    canvas.PushTransform(platform::Matrix2D::FromAffine(target->transform().LocalToWorld()));
    DrawAt(canvas);
    canvas.PopTransform();
    canvas.PopTransform();
}

}  // namespace art
