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

    // The button's drawn radius for buttons `distance` from the circle's centre: a good share of
    // the room between neighbours, within sensible bounds.
    static float RadiusFor(float distance);

protected:
    void Awake() override;

private:
    float Radius() const;
    WorldSelectionBTN* button_ = nullptr;
    World* world_ = nullptr;
};

}  // namespace art
