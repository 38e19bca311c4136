#pragma once
// A small particle effect: a burst of short-lived particles that fly and fade. The seed's
// spirit uses its first live particle as the one it steers to the statue.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class BoardParticles : public platform::Component {
public:
    struct Particle {
        platform::Vec3 position{};
        platform::Vec3 velocity{};
        float age = 0;
        float lifetime = 1;
    };

    int burstCount = 1;
    float lifetime = 2.5f;
    float startSpeed = 0;
    platform::Color startColor{};
    std::string material;

    void Play();
    void Stop();
    void Clear();
    bool isPlaying() const { return playing_; }
    std::vector<Particle>& particles() { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

protected:
    void Update() override;

private:
    bool playing_ = false;
    std::vector<Particle> particles_;
};
