#pragma once
// Draws the sleeping girl beside the board: curled on a dream cloud, eyes shut (open while the
// eyes setting says so), her hand raised where the seeds jump in, her horn curling over her
// head. She fades in, bounces when tapped, sways at a shuffle, throws, cheers a win and droops
// at a loss. The flowers on her horn have art of their own.
#include <span>

#include "platform/render/Drawable.h"

class TAMO;
class Flower;

namespace art {

class GirlArt : public platform::Drawable {
public:
    GirlArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;
    TAMO* girl_ = nullptr;
    bool wakened_ = false;      // eyes open and smiling whatever her animation says
    bool alwaysShown_ = false;  // drawn in her hidden state too (the map's girl sits there from the start)
};

// The girl asleep on her cloud as the story pictures show her, at the origin of the current
// transform: breathing, "z"s rising, `smile` from 0 to 1, and `flowers` (their colours) along
// her horn, open by `bloom` (0 closed buds, 1 in full flower).
void DrawGirlAsleep(platform::Canvas& canvas, float time, float smile, std::span<const platform::Color> flowers,
                    float bloom);

// A flower on her horn: a closed bud until it blossoms in the colour it was given; it tumbles
// while it falls.
class HornFlowerArt : public platform::Drawable {
public:
    HornFlowerArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    void DrawOnHorn(platform::Canvas& canvas, float time);

    Flower* flower_ = nullptr;
    TAMO* girl_ = nullptr;  // whose horn it is on: hidden with her, it fades in with her
};

}  // namespace art
