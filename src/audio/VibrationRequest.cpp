/*
 * Writes a vibration request as its type's name and its count, the text form that the stream
 * operator shares.
 */
#include "audio/VibrationRequest.h"

#include <ostream>

namespace audio {
namespace {
const char* Name(VibrationType type) {
    switch (type) {
        case VibrationType::SwipeCorrect: return "SwipeCorrect";
        case VibrationType::NormalSwipe: return "NormalSwipe";
        case VibrationType::Swap: return "Swap";
    }
    // Reached only by a value outside the enumerators; without a default, compilers can warn when
    // a new type lacks its case.
    return "Unknown";
}
}  // namespace

std::string ToString(const VibrationRequest& request) {
    return std::string(Name(request.type)) + " " + std::to_string(request.numberOfXs);
}

std::ostream& operator<<(std::ostream& out, const VibrationRequest& request) { return out << ToString(request); }

}  // namespace audio
