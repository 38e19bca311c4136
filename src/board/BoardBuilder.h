#pragma once
// Builds the board's objects the way the game scene holds them: the board object with its
// manager, level reader, gravity and shuffles; the cell container with its grid layout; the
// seed holder; the hand positions. The scene builder calls BuildBoard and wires the round's
// components into the returned board; MakeCellView and MakeSeed are the templates the board
// uses to make its views and its seed pool.
#include "platform/core/Math.h"

namespace platform {
class GameObject;
class World;
}  // namespace platform
class XManager;
class GridLevel;
class GridRestructure;
class ShuffleManager;

struct BoardObjects {
    platform::GameObject* board = nullptr;         // XManager, GridLevel, GridRestructure, ShuffleManager
    platform::GameObject* container = nullptr;     // "GridOne": the cell views, tagged "XB"
    platform::GameObject* seedHolder = nullptr;    // "Xholder": every seed
    platform::GameObject* startingPos = nullptr;   // where pool seeds are made
    platform::GameObject* jumpToPos = nullptr;     // where the seed in the girl's hand waits
    platform::GameObject* bubbleTarget = nullptr;  // where popped bubbles float to
    XManager* xman = nullptr;
    GridLevel* level = nullptr;
    GridRestructure* gravity = nullptr;
    ShuffleManager* shuffles = nullptr;
};

// `centre` is where the middle of the board sits; the hand positions are placed left of it.
BoardObjects BuildBoard(platform::World& world, platform::GameObject* parent = nullptr,
                        platform::Vec3 centre = {0, 0, 0});

// A cell view: tagged "XB", a box collider of the cell's size, its state visuals, outlines and
// animator.
platform::GameObject* MakeCellView(platform::World& world, platform::GameObject* container);

// A pooled seed with its motion, bubble, spirit particles, critters (one per colour) and animator.
platform::GameObject* MakeSeed(platform::World& world, platform::GameObject* holder, platform::Vec3 position);
