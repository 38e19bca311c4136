#pragma once
// The pictures of the two stories: each beat of the story's animation ("Beat0".., "EndBeat0"..)
// is a small drawn scene of the sleeping girl and her dreams with a line of words from the
// language tables, fading in as the beat begins and out as it ends.
#include "platform/render/Drawable.h"

namespace platform {
class Animator;
class World;
}  // namespace platform

namespace art {

class StoryArt : public platform::Drawable {
public:
    StoryArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    platform::Animator* story_ = nullptr;
    bool ending_ = false;  // the ending's story, else the intro's
};

}  // namespace art

// Dresses a story scene for a window: the art's layers, the night sky, and the story's pictures
// on its "Canvas". Safe to call again; false when the active scene has no story.
bool DressStoryScene(platform::World& world);
