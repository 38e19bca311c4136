#pragma once
// One of the map's eight buttons. In world view: the world's picture in a frame, a wreath round
// it (bare, or full of flowers in the world's two colours once its 24 flowers are home), a lock
// while it is locked, a glint while it is open to play and a gold mark once it is complete. In
// level view: the level's number, its three petals (filled for the flowers won), the ring turning
// gold with all three, the lock, the completed mark and the level's dream. It plays the states its
// animator is in: popping when completed, the lock breaking apart when unlocked, turning over
// between worlds and levels, pressing in.
#include "platform/render/Drawable.h"

class WorldSelectionBTN;
class World;

namespace art {

class MapButtonArt : public platform::Drawable {
public:
    MapButtonArt();
    void Draw(platform::Canvas& canvas) override;

    // The button's drawn radius: that of the circle it is tapped in.
    static float RadiusOf(const platform::GameObject& button);
    static constexpr float kDefaultRadius = 0.75f;  // a button with no tap circle

protected:
    void Awake() override;

private:
    WorldSelectionBTN* button_ = nullptr;
    World* world_ = nullptr;
};

}  // namespace art
