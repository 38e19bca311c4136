#pragma once
// The screen's light effects: the vignette, a soft night-blue dusk at the edges of the view; the
// tutorial's darkening overlays, each a veil over the view with a soft clear pool where the eye
// should go; and the moods of the turning background, broad slow rays of coloured light.
#include <array>
#include <cstdint>

#include "platform/render/Drawable.h"

class DullScreen;
class MoodRect;
class VignetteController;

namespace art {

class VignetteArt : public platform::Drawable {
public:
    VignetteArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    VignetteController* vignette_ = nullptr;
};

class DullScreenArt : public platform::Drawable {
public:
    DullScreenArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    DullScreen* dull_ = nullptr;
    std::array<float, 5> shown_{};  // the four shadows, then the whole-screen veil
};

class MoodRaysArt : public platform::Drawable {
public:
    MoodRaysArt();
    void Draw(platform::Canvas& canvas) override;
    std::uint64_t LookKey() const override;

protected:
    void Awake() override;

private:
    MoodRect* mood_ = nullptr;
};

}  // namespace art
