#pragma once
// The interface's effects, by their catalogue numbers.
#include "audio/SoundIds.h"

namespace MenuSounds {
inline constexpr audio::Effect kClick = audio::Effect::InterfaceClick;
inline constexpr audio::Effect kSelectDown{64};
inline constexpr audio::Effect kSelectUp{65};
inline constexpr audio::Effect kTab{66};
inline constexpr audio::Effect kToggleOff{67};
inline constexpr audio::Effect kToggleOn{68};
}  // namespace MenuSounds
