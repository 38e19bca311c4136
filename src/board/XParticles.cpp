/*
 * Each late update pulls the system's first live particle toward a point copied once in
 * SetParticle, so a target that moves later is not followed. The flight ends in StopParticle,
 * either within 0.3 units of that point or when a particle seen earlier has died. StopParticle
 * clears updateParticles, which leaves LateUpdate idle until the next SetParticle.
 */
#include "board/XParticles.h"

#include <cmath>

#include "board/BoardParticles.h"
#include "board/BoardTunables.h"
#include "board/SpiritTarget.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

void XParticles::Awake() {
    speed = BoardTunables::Get().spiritSpeed;
    if (!system) system = gameObject()->GetComponent<BoardParticles>();
    if (system) system->lifetime = BoardTunables::Get().spiritLifetime;
}

void XParticles::SetParticle(SpiritTarget* targ, std::string mat, platform::Color col) {
    target_ = targ;
    reached = false;
    TargetPositionOrthographic = targ ? targ->SpiritTargetPosition() : platform::Vec3{};
    if (system) {
        system->startColor = col;
        system->material = std::move(mat);
        system->Play();
    }
    updateParticles = true;
}

void XParticles::LateUpdate() {
    if (!updateParticles || !system) return;
    std::vector<BoardParticles::Particle>& live = system->particles();
    if (!live.empty()) {
        // Only the first live particle is steered; it carries the spirit.
        BoardParticles::Particle& spirit = live.front();
        const float dx = TargetPositionOrthographic.x - spirit.position.x;
        const float dy = TargetPositionOrthographic.y - spirit.position.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance > 0) {
            // Covers a share of the remaining gap, so the approach slows near the end: speed 2.5
            // with a 0.02 s frame moves 5% of it. The cap at 1 keeps a long frame from
            // overshooting.
            const float t = std::min(1.0f, world().clock().deltaTime * speed);
            spirit.position.x += dx * t;
            spirit.position.y += dy * t;
            spirit.velocity = {};
        }
        // Without this mark, an empty list before the first emission would pass for a dead
        // particle and end the flight at once.
        gotCount = true;
        if (distance <= 0.3f && !reached) StopParticle();
    } else if (gotCount && !reached) {
        StopParticle();
    }
}

void XParticles::StopParticle() {
    reached = true;
    if (target_) target_->SpiritArrived();
    gotCount = false;
    if (system) {
        system->Stop();
        system->Clear();
    }
    updateParticles = false;
}

void XParticles::ActivateIcePS() {
    if (IceParticles) IceParticles->Play();
}
