#pragma once
// Draws the trace: a glowing line in the traced colour from the first seed through every seed
// taken so far to the finger, fading from full colour at the start to its pale end, with a
// chevron at each step pointing the way it went and a halo under the finger.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

class XLine;
class EndOfLevelParticle;

namespace art {

class TraceLineArt : public platform::Drawable {
public:
    TraceLineArt();
    void Draw(platform::Canvas& canvas) override;

    // The line's points in the plane: the start, every step, the finger.
    static std::vector<platform::Vec2> LinePoints(const XLine& line);

protected:
    void Awake() override;

private:
    XLine* line_ = nullptr;
    std::vector<platform::Vec2> points_;
    std::vector<platform::Color> colours_;
};

// A reward particle of the won round: a golden spark with a short trail on its way from the
// moves counter to a cell.
class RewardParticleArt : public platform::Drawable {
public:
    RewardParticleArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    EndOfLevelParticle* particle_ = nullptr;
    std::vector<platform::Vec2> trail_;
};

}  // namespace art
