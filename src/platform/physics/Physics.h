#pragma once
#include <string_view>

#include "platform/core/Math.h"

namespace platform {

class GameObject;

// World-wide physics settings shared by the 2D and the 3D bodies.
struct Physics {
    // Metres per second squared; 2D bodies use its x and y, scaled by their gravityScale.
    static inline Vec3 gravity{0, -9.81f, 0};
};

// 1 / mass for a body, or 0 for a body without a positive mass: such a body ignores forces, and
// says so once (`warned` remembers that it has) so a level designer can find it.
float InverseMassOrWarn(float mass, bool& warned, std::string_view bodyKind, const GameObject& owner);

}  // namespace platform
