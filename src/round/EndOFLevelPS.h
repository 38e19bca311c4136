/*
 * Holds a fixed pool of particles and the batch drawn from it; a caller sets the batch, sends it
 * one particle at a time and polls Complete().
 */
#pragma once
// The end-of-level reward particles that fly from the moves counter to board cells.
#include <vector>

#include "platform/scene/Component.h"

class EndOfLevelParticle;
class GridCell;

class EndOFLevelPS : public platform::Component {
public:
    std::vector<EndOfLevelParticle*> particles;
    std::vector<EndOfLevelParticle*> pickedParts;
    std::vector<GridCell*> arrayXs;
    // Counts the particles already sent, and so is also the index of the next one.
    int particleCount = 0;
    bool updateParticles = false;
    bool reached = false;
    bool complete = false;
    float speed = 2.0f;
    platform::GameObject* parentParticle = nullptr;

    static constexpr int kPoolSize = 25;

    bool Complete() const { return complete; }
    void SetParticles(const std::vector<GridCell*>& arrayX);
    void AnimateParticles(bool sounds);
    void StopParticle();

protected:
    void Start() override;
    void Update() override;
};
