#pragma once
// One request to the vibration motor: what happened and how many seeds it concerned.
#include <iosfwd>
#include <string>

namespace audio {

enum class VibrationType {
    SwipeCorrect,  // a trace first matches while the finger is still down
    NormalSwipe,   // a shape is recognised; the only kind that vibrates
    Swap,          // two cells are swapped
};

struct VibrationRequest {
    friend bool operator==(const VibrationRequest&, const VibrationRequest&) = default;

    VibrationType type;
    int numberOfXs;
};

// "NormalSwipe 4"
std::string ToString(const VibrationRequest& request);
std::ostream& operator<<(std::ostream& out, const VibrationRequest& request);

}  // namespace audio
