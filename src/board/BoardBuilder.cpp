/*
 * Builds the board's object trees in code: the board with its managers and marker positions, and
 * on demand single cells and seeds. BuildBoard makes no cell or seed itself but gives XManager two
 * factories, which call MakeCellView and MakeSeed whenever one is wanted. Each builder creates the
 * child objects first and then fills in the pointers of the component that drives them, so a child
 * added here usually needs its pointer set there as well.
 */
#include "board/BoardBuilder.h"

#include <string>

#include "board/BoardParticles.h"
#include "board/BoardTunables.h"
#include "board/BubbleLogic.h"
#include "board/CellBoost.h"
#include "board/CellRotationLogic.h"
#include "board/GridLayoutGroup.h"
#include "board/GridLevel.h"
#include "board/GridRestructure.h"
#include "board/GridState.h"
#include "board/ShuffleManager.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "board/XParticles.h"
#include "board/XSnapPosition.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

using platform::GameObject;

namespace {

// Indexed by XManager's state code, so the order must match those codes; a new state needs its
// sprite at the same place.
constexpr const char* kStateSprites[XManager::kStateCount] = {
    "cell_normal",  "cell_bubble",  "cell_empty",    "cell_block",      "cell_glass_1",
    "cell_glass_2", "cell_glass_3", "cell_rotation", "cell_slide_left", "cell_slide_right"};
// Indexed by colour number; the seed's critters list keeps the same order.
constexpr const char* kCritters[4] = {"critter_red", "critter_blue", "critter_purple", "critter_turquoise"};

// The position is relative to the parent, unlike the one MakeSeed takes.
GameObject* Child(platform::World& world, GameObject* parent, const std::string& name, platform::Vec3 local = {}) {
    GameObject* child = world.Create(name, parent);
    child->transform().localPosition = local;
    return child;
}

}  // namespace

GameObject* MakeCellView(platform::World& world, GameObject* container) {
    CellBoost::Register();
    const float size = BoardTunables::Get().cellSize;
    GameObject* view = world.Create("Cell", container);
    view->SetTag("XB");
    // Parts first, so the view finds them when it wakes.
    auto* animator = view->AddComponent<platform::Animator>();
    animator->LoadController("anim/CellView");
    view->AddComponent<platform::BoxCollider2D>(platform::Vec2{size, size});
    view->AddComponent<CellRotationLogic>();
    std::vector<GameObject*> states;
    // The visuals are pushed in code order, so gridStates[code] is the object for that state. Only
    // the normal one starts active.
    for (int code = 0; code < XManager::kStateCount; ++code) {
        GameObject* visual = Child(world, view, "State" + std::to_string(code));
        visual->AddComponent<GridState>()->_sprite = kStateSprites[code];
        visual->SetActive(code == XManager::Normal);
        states.push_back(visual);
    }
    GameObject* outline = Child(world, view, "Outline");
    GameObject* white = Child(world, view, "WhiteOutline");
    auto* whiteAlpha = white->AddComponent<platform::CanvasGroup>();
    // The white outline stays active but invisible, so showing it is a matter of raising its
    // alpha.
    whiteAlpha->alpha = 0;
    auto* background = view->AddComponent<XBackground>();
    background->gridStates = std::move(states);
    background->cellOutline = outline;
    background->cellWhiteOutline = whiteAlpha;
    return view;
}

// The position goes through SetPosition and not localPosition, so it is not an offset from the
// holder as the children's positions are.
GameObject* MakeSeed(platform::World& world, GameObject* holder, platform::Vec3 position) {
    GameObject* seed = world.Create("Seed", holder);
    seed->transform().SetPosition(position);
    auto* animator = seed->AddComponent<platform::Animator>();
    animator->LoadController("anim/Seed");
    auto* body = seed->AddComponent<platform::CanvasGroup>();
    // The whole seed starts transparent and stays unseen until its alpha, reachable through X's
    // cg, is raised.
    body->alpha = 0;
    seed->AddComponent<XSnapPosition>();

    // The nesting decides what moves together: SeedParent carries both the body and the bubble,
    // while SeedBody carries just the critters and the flower's place. Spirit and IceParticles
    // hang on the seed itself, so moving SeedParent leaves them where they are.
    GameObject* parentPart = Child(world, seed, "SeedParent");
    GameObject* visual = Child(world, parentPart, "SeedBody");
    auto* canvas = visual->AddComponent<platform::CanvasGroup>();
    std::vector<GameObject*> critters;
    for (int colour = 0; colour < 4; ++colour) {
        GameObject* critter = Child(world, visual, kCritters[colour]);
        // All four colours are built into every seed and start hidden, so a seed's colour is a
        // choice of which critter to activate.
        critter->SetActive(false);
        critters.push_back(critter);
    }
    GameObject* flowerPlace = Child(world, visual, "FlowerPlacement", {0, 0.25f, -0.01f});

    GameObject* bubble = Child(world, parentPart, "Bubble");
    bubble->AddComponent<platform::Animator>()->LoadController("anim/SeedBubble");
    bubble->AddComponent<BoardParticles>()->burstCount = 6;
    bubble->AddComponent<BubbleLogic>();
    // Switched off only after its components are in place; the seed starts without a visible
    // bubble.
    bubble->SetActive(false);

    GameObject* spirit = Child(world, seed, "Spirit");
    spirit->AddComponent<BoardParticles>();
    auto* particles = spirit->AddComponent<XParticles>();
    GameObject* ice = Child(world, seed, "IceParticles");
    auto* iceBurst = ice->AddComponent<BoardParticles>();
    iceBurst->burstCount = 8;
    iceBurst->lifetime = 0.6f;
    iceBurst->startSpeed = 0.8f;
    particles->IceParticles = iceBurst;

    // Added last, when every part it points to exists. The pointers are set after AddComponent
    // returns, so they are still unset while the component is being constructed.
    auto* x = seed->AddComponent<X>();
    x->cg = body;
    x->seedCanvas = canvas;
    x->critters = std::move(critters);
    x->seedParentTransform = &parentPart->transform();
    x->seedTransform = &visual->transform();
    x->flowerPlacement = &flowerPlace->transform();
    x->_xParticles = particles;
    x->_bubbleLogic = bubble->GetComponent<BubbleLogic>();
    return seed;
}

// The centre is relative to the parent, and the markers below are relative to the board, so moving
// the board takes them all along.
BoardObjects BuildBoard(platform::World& world, GameObject* parent, platform::Vec3 centre) {
    BoardObjects made;
    made.board = world.Create("Board", parent);
    made.board->transform().localPosition = centre;
    made.container = Child(world, made.board, "GridOne");
    auto* layout = made.container->AddComponent<GridLayoutGroup>();
    const BoardTunables& tunables = BoardTunables::Get();
    layout->cellSize = {tunables.cellSize, tunables.cellSize};
    layout->spacing = {tunables.cellSpacing, tunables.cellSpacing};
    // Seeds get a holder of their own beside the cell container, which keeps them from being
    // children of the object that carries the grid layout. Its z of -0.1 sets them apart from the
    // cells in depth.
    made.seedHolder = Child(world, made.board, "Xholder", {0, 0, -0.1f});
    made.startingPos = Child(world, made.board, "StartingPos", {-4.2f, -1.6f, -0.1f});
    made.jumpToPos = Child(world, made.board, "JumpToPos", {-3.6f, -0.6f, -0.1f});
    made.bubbleTarget = Child(world, made.board, "BubbleTempParent", {0, 4.5f, -0.2f});

    made.level = made.board->AddComponent<GridLevel>();
    // Copied from the tunables once, so a later change to them does not reach a board already
    // built.
    made.level->IntroRandom = tunables.introRandom;
    made.gravity = made.board->AddComponent<GridRestructure>();
    made.shuffles = made.board->AddComponent<ShuffleManager>();
    made.xman = made.board->AddComponent<XManager>();
    XManager* xman = made.xman;
    xman->gridOne = made.container;
    xman->Xholder = made.seedHolder;
    xman->startingPos = &made.startingPos->transform();
    xman->JumpToPos = &made.jumpToPos->transform();
    xman->bubbleTempParent = made.bubbleTarget;
    // The same object as XManager's, so both components send bubbles to one place; replace it in
    // both or in neither.
    made.gravity->bubbleTempParent = made.bubbleTarget;
    made.shuffles->_Xman = xman;
    // The factories outlive this call, so they keep a copy of this pointer and no reference to a
    // local. The world must still exist whenever XManager calls them.
    platform::World* w = &world;
    xman->singleCell = [w](GameObject* container) { return MakeCellView(*w, container); };
    xman->singleX = [w](GameObject* holder, platform::Vec3 position) { return MakeSeed(*w, holder, position); };
    return made;
}
