#pragma once
// A world's mood on the map: the glowing mushrooms along the foot of its scenery, one for each
// level, that grow as the world's levels are won and bow out when the map turns to another world.
#include "platform/render/Drawable.h"

class MoodBase;

namespace art {

class MoodArt : public platform::Drawable {
public:
    MoodArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    MoodBase* mood_ = nullptr;
};

}  // namespace art
