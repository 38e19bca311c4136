#pragma once
// Marks one state visual of a cell view (normal, bubble, glass, block, slide...).
#include <string>

#include "platform/scene/Component.h"

class GridState : public platform::Component {
public:
    std::string _sprite;  // the art the visual shows
};
