/*
 * Keeps a list of moving points: Play adds a burst at the object's position, Update ages and moves
 * them, drops the expired ones and ends the playing state once none are left.
 */
#include "board/BoardParticles.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

void BoardParticles::Play() {
    playing_ = true;
    const platform::Vec3 origin = transform().position();
    for (int i = 0; i < burstCount; ++i) {
        Particle particle;
        particle.position = origin;
        particle.lifetime = lifetime;
        particle.velocity = {0, startSpeed, 0};
        particles_.push_back(particle);
    }
}

// Particles already in flight keep moving until their lifetime ends; Clear removes them at once.
void BoardParticles::Stop() { playing_ = false; }

void BoardParticles::Clear() { particles_.clear(); }

void BoardParticles::Update() {
    const float dt = world().clock().deltaTime;
    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles_.empty()) playing_ = false;
}
