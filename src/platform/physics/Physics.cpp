/*
 * Turns a mass into the factor a body's forces are multiplied by.
 */
#include "platform/physics/Physics.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace platform {

float InverseMassOrWarn(float mass, bool& warned, std::string_view bodyKind, const GameObject& owner) {
    // A NaN mass fails this test too, and so yields 0.
    if (mass > 0) return 1.0f / mass;
    if (!warned) {
        // Nothing here clears the caller's flag.
        warned = true;
        std::ostringstream message;
        message << bodyKind << " on '" << owner.name() << "' has mass " << mass << "; forces on it are ignored";
        Log::Warning(message.str());
    }
    return 0;
}

}  // namespace platform
