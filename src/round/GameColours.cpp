#include "round/GameColours.h"

GameColours* GameColours::_GameColours = nullptr;
