#pragma once
// What the world map shows: the worlds, one world's levels, or a level (or a dream) being played.
// The map writes it to the menu controller too, which the menus and the controls read.
#include <cstdint>

enum class WorldBtnMode : std::int32_t { World = 0, Level = 1, InGame = 2 };
