#pragma once
// A holder of one shared colour: the ring of a level button won with three stars.
#include "platform/core/Math.h"
#include "platform/core/WorldLocal.h"
#include "platform/scene/Component.h"

class GameColours : public platform::Component {
public:
    static platform::WorldLocal<GameColours*> _GameColours;
    platform::Color levelRingColour{0.98f, 0.83f, 0.35f, 1};

protected:
    void Awake() override { _GameColours = this; }
    void OnDestroy() override {
        if (_GameColours == this) _GameColours = nullptr;
    }
};
