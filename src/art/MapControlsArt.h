#pragma once
// The map's controls around its buttons: the path of dots joining the buttons round the circle
// (lit as far as the player has come), the gamepad ring that turns round the circle to the
// button it is on, the progress guide (a row of flowers, as many open as the worlds or levels
// reached), the arrow beside the button last chosen in the colour of the last outcome, the back
// button, and a level's flowers blooming in one by one under its button.
#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

class WorldControllerSelection;
class UIGuideProgress;
class MapArrow;
class WorldBackButton;
class StarFlowerLevel;
class World;

namespace art {

class MapPathArt : public platform::Drawable {
public:
    MapPathArt();
    void Draw(platform::Canvas& canvas) override;
};

class MapRingArt : public platform::Drawable {
public:
    MapRingArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    WorldControllerSelection* ring_ = nullptr;
};

class MapGuideArt : public platform::Drawable {
public:
    MapGuideArt();
    void Draw(platform::Canvas& canvas) override;
    static constexpr int kPips = 8;

protected:
    void Awake() override;

private:
    UIGuideProgress* guide_ = nullptr;
    float alpha_ = 0;  // eased towards the fade asked for
    double lastTime_ = 0;
};

class MapArrowArt : public platform::Drawable {
public:
    MapArrowArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    MapArrow* arrow_ = nullptr;
    World* world_ = nullptr;
};

class MapBackButtonArt : public platform::Drawable {
public:
    MapBackButtonArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    WorldBackButton* back_ = nullptr;
};

class LevelFlowersArt : public platform::Drawable {
public:
    LevelFlowersArt();
    void Draw(platform::Canvas& canvas) override;
    static constexpr float kBloomEvery = 0.3f;  // seconds between the flowers blooming in

protected:
    void Awake() override;

private:
    StarFlowerLevel* flowers_ = nullptr;
    World* world_ = nullptr;
    double shownAt_ = -1;  // when the flowers were last shown, -1 while hidden
};

// Where the map's circle of buttons is centred, and where a world's button sits (in the world)
// and how big it is drawn.
platform::Vec2 MapCircleCentre(const World& anyWorld);
platform::Vec2 MapButtonPosition(const World& world);
float MapButtonRadius(const World& world);

}  // namespace art
