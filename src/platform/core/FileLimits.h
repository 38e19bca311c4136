#pragma once
// The largest file the game reads whole (a save, a level, a script, a language table). None comes
// near it; a wrong file named by mistake is refused instead of filling memory.
#include <cstddef>

namespace platform {

inline constexpr std::size_t kMaxFileBytes = 8u * 1024u * 1024u;

}  // namespace platform
