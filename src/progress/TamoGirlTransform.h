#pragma once
// Tells the board when the girl's scale-in animation is over.
#include "platform/scene/Component.h"

class TamoGirlTransform : public platform::Component {
public:
    bool scaling = true;
    void ScaleStart() { scaling = true; }
    void ScaleComplete() { scaling = false; }

protected:
    void Awake() override;
};
