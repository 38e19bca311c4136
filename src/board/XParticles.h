#pragma once
// A captured seed's spirit: its first live particle is steered to the statue of its colour,
// whose counter wobbles when it arrives (or when the particle dies first).
#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class BoardParticles;
class SpiritTarget;

class XParticles : public platform::Component {
public:
    platform::Vec3 TargetPositionOrthographic{};
    BoardParticles* system = nullptr;
    SpiritTarget* target_ = nullptr;
    float speed = 2.5f;
    bool updateParticles = true;
    bool reached = false;
    BoardParticles* IceParticles = nullptr;
    bool gotCount = false;

    void SetParticle(SpiritTarget* targ, std::string mat, platform::Color col);
    void StopParticle();
    void ActivateIcePS();

protected:
    void Awake() override;
    void LateUpdate() override;
};
