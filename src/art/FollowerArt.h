#pragma once
// Art that draws another object from outside its hierarchy: a seed's body carries alpha groups
// that stay at 0 (its animation clips would raise them), which would hide any drawable under
// it. A follower sits on an object of its own and draws at its target's place and turn each
// frame, while the target is active.
#include "platform/render/Drawable.h"

namespace platform {
class GameObject;
}

namespace art {

class FollowerArt : public platform::Drawable {
public:
    platform::GameObject* target = nullptr;  // cleared by the dresser when the target goes

    void Draw(platform::Canvas& canvas) final;

protected:
    // In the target's own units.
    virtual void DrawAt(platform::Canvas& canvas) = 0;
};

}  // namespace art
