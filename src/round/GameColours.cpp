/*
 * Defines the shared pointer that GameColours sets in Awake.
 */
#include "round/GameColours.h"

platform::WorldLocal<GameColours*> GameColours::_GameColours;
