/*
 * Assembles the round in two passes: the Build functions create objects and components and fill a
 * table of components by type, then Wire reads that table and gives the parts pointers to one
 * another. Some links are made while building, so certain builders need earlier ones to have run;
 * BuildGameScene holds that order. StartLevelHeadless works on a finished scene, copying a level
 * record onto a level object and handing it to the game mode. Two lookups at the end turn a board
 * row and column into a world or screen position.
 */
#include "scenes/GameScene.h"

#include <cmath>
#include <string>

#include "board/BoardBuilder.h"
#include "board/GridCell.h"
#include "board/GridLevel.h"
#include "board/GridRestructure.h"
#include "board/LevelStat.h"
#include "board/ShuffleManager.h"
#include "board/XManager.h"
#include "effects/CameraTools.h"
#include "effects/DynamicBackground.h"
#include "effects/ShakeEffect.h"
#include "effects/VignetteController.h"
#include "platform/anim/Animator.h"
#include "platform/core/WorldLocal.h"
#include "platform/input/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/GameBreadCrumbs.h"
#include "progress/GameControl.h"
#include "progress/GameManager.h"
#include "progress/GameMode.h"
#include "progress/LevelProgress.h"
#include "progress/LevelRecords.h"
#include "progress/PlayServiceManager.h"
#include "progress/SaveStores.h"
#include "progress/TamoBehaviours.h"
#include "progress/TamoFlower.h"
#include "progress/TamoFlowerInMenu.h"
#include "progress/TamoGirlTransform.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "round/CannonFire.h"
#include "round/EndOFLevelPS.h"
#include "round/FlowerPositions.h"
#include "round/FlowerRigidBody.h"
#include "round/FlowerSpawnLogic.h"
#include "round/FlowerStar.h"
#include "round/FlowerStarManager.h"
#include "round/Game.h"
#include "round/GameColours.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "round/Launcher.h"
#include "round/LineColours.h"
#include "round/NextColourUI.h"
#include "round/RoundManager.h"
#include "round/RoundManagerChecks.h"
#include "round/Score.h"
#include "round/SeedThrowManager.h"
#include "round/ShapeManager.h"
#include "round/ShapeSwipe.h"
#include "round/SpiritCollider.h"
#include "round/Tamo_Points.h"
#include "round/TutorialHighlight.h"
#include "round/UIShapeBehaviour.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "round/WinPanel.h"
#include "round/XLine.h"
#include "scenes/ControllerScene.h"
#include "scenes/MapScene.h"
#include "scenes/RoundTunables.h"
#include "scenes/SceneKit.h"
#include "scenes/TutorialScene.h"
#include "ui/GameGUI.h"
#include "ui/MenuInput.h"

using platform::GameObject;
using platform::Vec3;
using platform::World;

namespace {

void BuildCamera(const SceneKit& kit, const RoundTunables& t) {
    GameObject* cam = kit.Make("Main Camera", nullptr, t.cameraPosition);
    cam->SetTag("MainCamera");
    auto* camera = kit.Add<platform::Camera>(cam);
    camera->orthographic = true;
    camera->orthographicSize = t.cameraSize;
    kit.Add<MainCamera>(cam);
    // The camera is what shakes: the board, its seeds and their flights stay where they are.
    kit.Add<ShakeEffect>(cam);
    kit.Add<VignetteController>(cam);
}

// Behind the round, three moods of coloured light that turn slowly and take turns.
void BuildDynamicBackground(const SceneKit& kit, const RoundTunables& t) {
    // The holder takes the camera's x and y but stays at z 0, so the moods are centred on the view
    // and not at the camera's own depth.
    GameObject* holder = kit.Make("DynamicBackground", nullptr, {t.cameraPosition.x, t.cameraPosition.y, 0});
    auto* background = kit.Add<DynamicBackground>(holder);
    for (int look = 0; look < 3; ++look) {
        auto* mood = kit.Add<MoodRect>(kit.Make("Mood" + std::to_string(look), holder));
        // The look number equals the mood's index in moodRects, because the moods are appended in
        // the same loop.
        mood->look = look;
        background->moodRects.push_back(mood);
    }
}

// The game mode of the run's game-control object: that object outlives scenes, so a copy made
// with a later scene removes itself and the round works with the kept one.
GameMode* SurvivingGameMode(World& world, GameMode* made) {
    GameControl* control = GameControl::control;
    // The static control may be missing, belong to a different world or have no mode yet. In each
    // of these cases the mode just made is used, so a world does not pick up the mode of another
    // one.
    if (control != nullptr && &control->world() == &world && control->GMode() != nullptr) return control->GMode();
    return made;
}

// Game is made before ShapeSwipe, and the world updates components in the order they were made,
// so in a frame Game reads the press first: on the frame a press lands on a seed, Game starts
// the trace with that seed, and ShapeSwipe, reading the same press right after, takes the trace
// up in that same frame; on the release Game lets go first and ShapeSwipe then checks the shape.
// Made the other way round, every trace would begin a frame later.
void BuildControllers(const SceneKit& kit) {
    GameObject* control = kit.Make("GameControl");
    // The saves open first: the game mode and everything after it may read them.
    kit.Add<GameControl>(control);
    // The new mode is added before SurvivingGameMode runs, since it is an argument of that call.
    // Set then stores the chosen mode in the table, so Wire attaches the round to the one that
    // stays.
    kit.refs().Set(SurvivingGameMode(kit.world(), kit.Add<GameMode>(control)));
    // The game services live for the whole run; a copy made with a later scene removes itself.
    GameObject* services = kit.Make("PlayServiceManager");
    kit.Add<PlayServiceManager>(services);
    kit.Add<GameBreadCrumbs>(services);
    GameObject* gm = kit.Make("GAMEMANAGER");
    kit.Add<Game>(gm);
    kit.Add<GameManager>(gm);
    kit.Add<TutorialHighlight>(gm);
    GameObject* rm = kit.Make("ROUNDMANAGER");
    kit.Add<RoundManager>(rm);
    kit.Add<RoundManagerChecks>(rm);
}

void BuildBoardPart(const SceneKit& kit, const RoundTunables& t) {
    // The board builder works on the world and not through the kit, so its main components are put
    // into the table by hand. BuildStatues, BuildDisplays and Wire look some of them up there.
    BoardObjects made = ::BuildBoard(kit.world(), nullptr, t.boardCentre);
    kit.refs().Set(made.xman);
    kit.refs().Set(made.level);
    kit.refs().Set(made.gravity);
    kit.refs().Set(made.shuffles);
    // Either point may be absent from what the board builder returns. Where present, it is moved
    // to the place the tunables give.
    if (made.jumpToPos != nullptr) made.jumpToPos->transform().SetPosition(t.handPosition);
    if (made.startingPos != nullptr) made.startingPos->transform().SetPosition(t.handQueueStart);
}

void BuildTrace(const SceneKit& kit) {
    GameObject* shapes = kit.Make("ShapeManager");
    kit.Add<ShapeSwipe>(shapes);
    kit.Add<ShapeManager>(shapes);
    GameObject* line = kit.Make("SwipeLine");
    kit.Add<LineColours>(line);
    kit.Add<XLine>(line)->fingerParent = kit.Make("Finger", line);
}

void BuildThrower(const SceneKit& kit, const RoundTunables& t) {
    GameObject* thrower = kit.Make("Thrower");
    auto* launchers = kit.Add<SeedThrowManager>(thrower);
    auto* cannon = kit.Add<CannonFire>(thrower);
    cannon->strengthOfThrow = t.strengthOfThrow;
    cannon->strengthToApply = t.strengthToApply;
    GameObject* parent = kit.Make("Launchers", thrower);
    launchers->launcherParent = parent;
    for (int i = 0; i < t.launchers; ++i) {
        GameObject* l = kit.Make("Launcher" + std::to_string(i), parent);
        l->SetTag("SeedThrow");
        auto* body = kit.Add<platform::Rigidbody>(l);
        body->mass = t.launcherMass;
        body->isKinematic = true;
        auto* launcher = kit.Add<Launcher>(l);
        // The body is added to the same object first, so the launcher can be given a pointer to it
        // here.
        launcher->_rigidBody = body;
        launcher->minusYDif = t.minusYDif;
        launcher->lerpToSpeed = t.steeringCeiling;
        launcher->lerpToLerp = t.lerpToLerp;
        launcher->otherSpeed = t.otherSpeed;
    }
}

// Makes one statue per colour, 0 to 3, with its counter, its spirit collider and its flower
// spawner. The colour is the index in every array filled here, so the order of the statues must
// match the colour numbers used elsewhere. Needs the board part first, because GridRestructure is
// looked up at the start.
void BuildStatues(const SceneKit& kit, const RoundTunables& t) {
    auto* goal = kit.Add<Goal>(kit.Make("Goals", nullptr, t.statuesOrigin));
    auto* restructure = kit.refs().Get<GridRestructure>();
    for (int colour = 0; colour < 4; ++colour) {
        // Offsets grow with the colour number: with a spacing of 2, the statues stand at x 0, 2, 4
        // and 6 from the Goals object.
        GameObject* statue = kit.Make("Statue" + std::to_string(colour), goal->gameObject(),
                                      {t.statueSpacing * static_cast<float>(colour), 0, 0});
        kit.AddAnimator(statue, "anim/Statue");
        auto* counter = kit.Add<GoalCounter>(statue);
        counter->colour = colour;
        goal->_Goals[static_cast<std::size_t>(colour)] = counter;
        GameObject* spirit = kit.Make("Spirit", statue, t.spiritPoint);
        auto* circle = kit.Add<platform::CircleCollider2D>(spirit);
        circle->radius = t.spiritRadius;
        auto* collider = kit.Add<SpiritCollider>(spirit);
        collider->_Goal = counter;
        collider->_collider2d = circle;
        // Without a GridRestructure the statue is still complete; just this link is left out.
        if (restructure != nullptr) restructure->seedStatueColliders[static_cast<std::size_t>(colour)] = collider;
        GameObject* spawn = kit.Make("FlowerSpawn", statue);
        auto* spawner = kit.Add<FlowerSpawnLogic>(spawn);
        spawner->_GCounter = counter;
        // The slots have fixed meanings: 0 is the place for a complete count, 1 the place while
        // counting.
        spawner->flowerPositions[0] = kit.Make("Complete", spawn, t.flowerCompletePoint);
        spawner->flowerPositions[1] = kit.Make("Counting", spawn, t.flowerCountingPoint);
        // The spawner is given the spirit's object, whereas GridRestructure above is given its
        // SpiritCollider component.
        spawner->_collider = spirit;
        // Counter and spawner now point at each other. Wire later reads this pointer to fill the
        // score's spawner list, so it has to be set before then.
        counter->_FlowerSpawnL = spawner;
    }
}

// Her horn flowers and their copies on the world-map girl, at the same places along the horn.
void BuildHornFlowers(const SceneKit& kit, const RoundTunables& t, GameObject* horn, GameObject* mapHorns,
                      FlowerPositions* positions) {
    for (int i = 0; i < t.hornFlowers; ++i) {
        // The fraction a runs from 0 at the first flower to 1 at the last: with 5 flowers, the
        // third has 2 / 4 = 0.5. The max keeps a single flower from dividing by zero and puts it
        // at 0.
        const float a = static_cast<float>(i) / static_cast<float>(std::max(1, t.hornFlowers - 1));
        // The flowers are evenly spaced in x and follow a sine in y. With a bend of pi, the first
        // and last would sit at height 0 and the middle one at the full hornHeight.
        const Vec3 place{t.hornLength * a, t.hornHeight * std::sin(a * t.hornBend), 0};
        GameObject* flower = kit.Make("HornFlower" + std::to_string(i), horn, place);
        flower->SetTag("HornFlower");
        kit.AddAnimator(flower, "anim/HornFlower");
        kit.Add<TamoFlower>(flower);
        // Just the round girl's flowers enter this list; the map copies are reached through their
        // parent, mapHorns.
        positions->positions.push_back(flower);
        GameObject* mapFlower = kit.Make("MapFlower" + std::to_string(i), mapHorns, place);
        kit.AddAnimator(mapFlower, "anim/HornFlower");
        kit.Add<platform::Rigidbody>(mapFlower)->isKinematic = true;
        kit.Add<TamoFlowerInMenu>(mapFlower);
    }
}

// Makes the map girl before the round girl, because the horn flowers are built in pairs under both
// and Tamo_Points takes a pointer to the map girl.
void BuildGirls(const SceneKit& kit, const RoundTunables& t) {
    RegisterTamoBehaviours();
    GameObject* mapGirlObject = kit.Make("TamoInWorld", nullptr, t.mapGirlPosition);
    kit.AddAnimator(mapGirlObject, "anim/Tamo");
    auto* mapGirl = kit.Add<TamoInWorld>(mapGirlObject);
    GameObject* mapHorns = kit.Make("Horns", mapGirlObject);
    mapGirl->flowerParent = mapHorns;
    mapGirl->flowerNewParent = kit.Make("FlownFlowers", mapGirlObject);

    GameObject* girlObject = kit.Make("TamoInGame", nullptr, t.girlPosition);
    kit.AddAnimator(girlObject, "anim/Tamo");
    kit.Add<TamoGirlTransform>(girlObject);
    auto* girl = kit.Add<TamoInGame>(girlObject);
    // The camera animator sits on an object of its own, so the animator on the girl's object
    // remains the one that moves her. Wire relies on this when it fetches her animator.
    girl->_CamAnim = kit.AddAnimator(kit.Make("BoardCamera"), "anim/TamoCamera");
    GameObject* tapArea = kit.Make("TapArea", girlObject, t.tapAreaPoint);
    kit.Add<platform::CircleCollider2D>(tapArea)->radius = t.tapAreaRadius;
    girl->trigger.push_back(tapArea);

    // BuildFlowerStars finds this object by the name "Horn" to hang the star places on it, so the
    // name must be changed in both places or in neither.
    GameObject* horn = kit.Make("Horn", girlObject, t.hornPoint);
    auto* positions = kit.Add<FlowerPositions>(kit.Make("FlowerPositions", girlObject));
    positions->_parent = horn;
    BuildHornFlowers(kit, t, horn, mapHorns, positions);
    GameObject* falls = kit.Make("FlowerFalls", girlObject);
    for (int i = 0; i < t.flowerFalls; ++i) {
        GameObject* body = kit.Make("FlowerFall" + std::to_string(i), falls);
        body->SetTag("FlowerFall");
        kit.Add<platform::Rigidbody2D>(body)->isKinematic = true;
        kit.Add<FlowerRigidBody>(body);
    }
    auto* points = kit.Add<Tamo_Points>(kit.Make("TamoPoints", girlObject));
    // The points keep the flowers on the horn and the falling bodies apart, as two separate
    // holders.
    points->_FlowerHolder = horn;
    points->_FlowerFallHolder = falls;
    points->_TamoMenu = mapGirl;
    points->fallDelay = t.fallDelay;
}

// Must run after BuildGirls: the girl is taken from the table and used without a null check, and
// her horn is searched for among her children.
void BuildFlowerStars(const SceneKit& kit, const RoundTunables& t) {
    GameObject* holder = kit.Make("FlowerStars");
    auto* stars = kit.Add<FlowerStarManager>(holder);
    auto* girl = kit.refs().Get<TamoInGame>();
    stars->tamosHand = kit.Make("StarHand", girl->gameObject(), t.starHandPoint);
    stars->flowerEndParent = kit.Make("FlowerStarsEnd", holder);
    stars->_TamoInGame = girl;
    GameObject* horn = girl->gameObject()->FindChild("Horn");
    for (int i = 0; i < t.flowerStars; ++i) {
        GameObject* star = kit.Make("FlowerStar" + std::to_string(i), holder);
        kit.AddAnimator(star, "anim/FlowerStar");
        stars->_FlowerStars.push_back(kit.Add<FlowerStar>(star));
        // Star i and place i share an index in the two lists. Places lie on a straight line: the
        // third is at starPlaceFirst plus twice starPlaceStep.
        stars->hornParents.push_back(kit.Make("StarPlace" + std::to_string(i), horn,
                                              t.starPlaceFirst + t.starPlaceStep * static_cast<float>(i)));
    }
}

void BuildDisplays(const SceneKit& kit, const RoundTunables& t) {
    GameObject* ui = kit.Make("UI");
    GameObject* counter = kit.Make("SwipeCounter", ui, t.swipeCounterPosition);
    kit.AddAnimator(counter, "anim/SwipeCounter");
    kit.Add<UISwipeCounter>(counter);
    GameObject* target = kit.Make("TargetShape", ui, t.targetShapePosition);
    auto* targetShape = kit.Add<UITargetShape>(target);
    targetShape->_Anim = kit.AddAnimator(target, "anim/TargetShape");
    // The loop index is the shape's number in ShapeNames and in _ShapeGoalAnimators alike, so the
    // icon, its name and its animator stay matched.
    for (int shape = 0; shape < 7; ++shape) {
        GameObject* icon =
            kit.Make(std::string("Shape_") + ShapeManager::ShapeNames[static_cast<std::size_t>(shape)], target);
        targetShape->_ShapeGoalAnimators[static_cast<std::size_t>(shape)] = kit.AddAnimator(icon, "anim/ShapeGoal");
        for (int i = 0; i < 4; ++i) {
            const float step = t.shapeMarkStep;
            const int column = i % 2, row = i / 2;  // a 2 x 2 grid of marks
            // Mark 1 lies one step along x, mark 2 one step along y, and mark 3 one step along
            // both; mark 0 is at the icon's origin.
            const Vec3 mark{step * static_cast<float>(column), step * static_cast<float>(row), 0};
            kit.Make("SmallX", icon, mark)->SetTag("UISmallX");
        }
        kit.Add<UIShapeBehaviour>(icon);
    }
    GameObject* next = kit.Make("NextColour", ui, t.nextColourPosition);
    auto* nextColour = kit.Add<NextColourUI>(next);
    nextColour->_Anim = kit.AddAnimator(next, "anim/NextColour");
    // The board is used here without a null check, so BuildBoardPart must have run. The effect
    // hangs under the swipe counter and so takes its place from it.
    kit.refs().Get<XManager>()->endOfLevelPS = kit.Add<EndOFLevelPS>(kit.Make("EndOfLevelPS", counter));
    GameObject* win = kit.Make("WinPanel", ui, t.winPanelPosition);
    kit.AddAnimator(win, "anim/WinPanel");
    kit.Add<WinPanel>(win);
    kit.Add<GameColours>(ui);
}

// The menus, over the round.
void BuildMenus(const SceneKit& kit) {
    // The menus are made after Wire and therefore fetch their own links to the round here.
    const SceneRefs& r = kit.refs();
    GameObject* menus = kit.Make("GameGUI");
    auto* gui = kit.Add<GameGUI>(menus);
    gui->_Game = r.Get<Game>();
    gui->_RM = r.Get<RoundManager>();
    gui->GameMScript = r.Get<GameManager>();
    gui->_Xmanager = r.Get<XManager>();
    kit.Add<MenuInput>(menus)->_GameGUI = gui;
}

// Connects the finished parts. Most pointers are used without a check, so a builder dropped from
// BuildGameScene would lead to a null access here; GridRestructure and ShuffleManager are the two
// looked up as optional. A new part that needs others should get its links here, where the order
// in which parts were made no longer matters.
void Wire(const SceneRefs& r) {
    Game* g = r.Get<Game>();
    auto* board = r.Get<XManager>();
    auto* shapes = r.Get<ShapeManager>();
    auto* swipe = r.Get<ShapeSwipe>();
    auto* line = r.Get<XLine>();
    auto* rm = r.Get<RoundManager>();
    auto* checks = r.Get<RoundManagerChecks>();
    auto* score = r.Get<Score>();
    auto* tutorial = r.Get<TutorialHighlight>();
    auto* gameManager = r.Get<GameManager>();
    auto* goal = r.Get<Goal>();
    auto* gameMode = r.Get<GameMode>();
    auto* stars = r.Get<FlowerStarManager>();
    auto* tamoPoints = r.Get<Tamo_Points>();
    auto* girl = r.Get<TamoInGame>();
    CannonFire* cf = r.Get<CannonFire>();
    g->_XManScript = board;
    g->_ShapeManScript = shapes;
    g->_ShapeSwipe = swipe;
    g->_XLine = line;
    g->_CFire = cf;
    g->_RM = rm;
    g->_Score = score;
    g->_TutHL = tutorial;
    g->_GameManager = gameManager;
    g->_Goal = goal;
    g->mainCam = r.Get<platform::Camera>();
    gameManager->_Game = g;
    tutorial->_Game = g;
    // The mode may have been kept from an earlier scene, so it has to be attached to the round
    // manager and game of this one.
    gameMode->AttachRound(rm, g);

    rm->_Game = g;
    rm->_RMC = checks;
    rm->_Goal = goal;
    rm->_ShapeManager = shapes;
    rm->_FlowerStarManager = stars;
    rm->_TamoPoints = tamoPoints;
    rm->_XManager = board;
    rm->_GameMode = gameMode;
    // Index 0 is the girl on the world map and index 1 the girl in the round.
    rm->_Tamo[0] = r.Get<TamoInWorld>();
    rm->_Tamo[1] = girl;
    checks->_SwipeCounter = r.Get<UISwipeCounter>();
    checks->_RM = rm;
    checks->_Goal = goal;
    checks->_XManager = board;
    goal->rm = rm;
    goal->fsm = stars;

    shapes->_ShapeSwipe = swipe;
    shapes->_UITargetShape = r.Get<UITargetShape>();
    shapes->_XManager = board;
    shapes->_Game = g;
    swipe->_XManager = board;
    swipe->_ShapeManager = shapes;
    swipe->_XLine = line;
    swipe->_Game = g;

    // Many objects in the scene carry an Animator, so a lookup by type would not single out hers;
    // it is taken from her own object.
    cf->_TamoAnim = girl->gameObject()->GetComponent<platform::Animator>();
    cf->_SeedThrowManager = r.Get<SeedThrowManager>();
    cf->XMScript = board;
    cf->_GridRestructure = r.Get<GridRestructure>();

    board->_RM = rm;
    board->_RMC = checks;
    board->_Game = g;
    board->_CannonFire = cf;
    board->_FlowerStarManager = stars;
    board->_NextUIColour = r.Get<NextColourUI>();
    board->tamoGirl = r.Get<TamoGirlTransform>();
    board->_ShapeManager = shapes;
    board->_TargetShapes = r.Get<UITargetShape>();
    // The board and the girl share one ShakeEffect, the one on the camera, so either of them
    // shakes the whole view.
    board->gridShake = r.Get<ShakeEffect>();
    girl->_Shake = r.Get<ShakeEffect>();
    if (auto* restructure = r.Get<GridRestructure>()) {
        restructure->_RMC = checks;
        restructure->_TamoInGame = girl;
        restructure->_Score = score;
        restructure->bubbleTempParent = board->bubbleTempParent;
    }
    if (auto* shuffle = r.Get<ShuffleManager>()) {
        shuffle->_Xman = board;
        shuffle->_ShapeSwipe = swipe;
        shuffle->_Rm = rm;
        shuffle->_RMC = checks;
    }

    score->_TamoPoints = tamoPoints;
    score->_Goal = goal;
    score->_RMC = checks;
    score->_Game = g;
    for (int c = 0; c < 4; ++c) {
        GoalCounter* counter = goal->_Goals[static_cast<std::size_t>(c)];
        // The score reaches each flower spawner by colour number, as with the goals. A missing
        // counter leaves a null entry.
        score->_GoalFlowerSpawn[static_cast<std::size_t>(c)] = counter != nullptr ? counter->_FlowerSpawnL : nullptr;
    }
}

}  // namespace

namespace {
// Kept per world, so building one world without its keepers does not change the setting in
// another.
const platform::WorldLocal<bool> gWithWorldKeepers{true};
}  // namespace

// BuildGameScene reads the setting while it builds, so a call after that has no effect on the
// scene already made.
void SetGameSceneWorldKeepers(bool with) { gWithWorldKeepers.get() = with; }

// The order of the steps matters. The board comes before the statues and displays, and the girls
// before the flower stars, since those builders use what the earlier ones made. Wire and
// WireTutorial need their parts to exist. BuildControllerPlay comes after the tutorial and the
// menus, because it connects the cursor to both.
void BuildGameScene(World& world) {
    // Reloaded for each build, before the reference is taken, so the builders below all work with
    // the same fresh values.
    RoundTunables::Reload();
    const RoundTunables& t = RoundTunables::Get();
    const SceneKit kit(world);
    BuildCamera(kit, t);
    BuildDynamicBackground(kit, t);
    BuildControllers(kit);
    BuildBoardPart(kit, t);
    BuildTrace(kit);
    BuildThrower(kit, t);
    BuildStatues(kit, t);
    kit.Add<Score>(kit.Make("Score"));
    BuildGirls(kit, t);
    BuildFlowerStars(kit, t);
    BuildDisplays(kit, t);
    BuildTutorial(kit);
    Wire(kit.refs());
    WireTutorial(kit.refs());
    BuildMenus(kit);
    BuildControllerPlay(kit);
    // The world map, with the world keepers holding the levels of data/levels.json.
    if (gWithWorldKeepers) BuildMapScene(kit, LevelRecords::Load());
}

// Returns a reference into the world's own table and not a copy, so it must not be kept beyond the
// life of the world.
const SceneRefs& FindGameScene(World& world) { return world.Get<SceneRefs>(); }

namespace {
// Copies field by field onto a level object that may have served an earlier level. A field that is
// not listed keeps whatever that object held, so a new one that belongs to the record must be
// added here.
void CopyRecord(const LevelStat& from, LevelStat& to) {
    to.worldID = from.worldID;
    to.levelID = from.levelID;
    to.actualLvlID = from.actualLvlID;
    to._difficulty = from._difficulty;
    to.hasColOne = from.hasColOne;
    to.hasColTwo = from.hasColTwo;
    to.hasColThree = from.hasColThree;
    to.hasColFour = from.hasColFour;
    to.shapesNOTToInclude = from.shapesNOTToInclude;
    to.rounds = from.rounds;
    to.levelUnlocked = from.levelUnlocked;
    to.levelAcheived = from.levelAcheived;
    to.starValue = from.starValue;
}
}  // namespace

bool StartLevelHeadless(World& world, const LevelStat& record, const HeadlessLevelOptions& options) {
    const SceneRefs& refs = FindGameScene(world);
    GameMode* gameMode = refs.Get<GameMode>();
    GridLevel* gridLevel = refs.Get<GridLevel>();
    // Checked before anything is touched, so a false result leaves the world as it was.
    if (refs.Get<Game>() == nullptr || gameMode == nullptr || gridLevel == nullptr) return false;
    GameObject* holder = world.Find("LevelSelectState", true);
    // The holder is made on the first start and found again on later ones, so repeated starts
    // reuse one level object.
    if (holder == nullptr) {
        holder = world.Create("LevelSelectState");
        holder->SetTag("Level");
    }
    LevelStat* level = holder->GetComponent<LevelStat>();
    if (level == nullptr) level = holder->AddComponent<LevelStat>();
    CopyRecord(record, *level);
    // A level record from outside the map carries no progress: read what the saves hold for its
    // number first, so its end adds to that progress instead of writing over it.
    if (SaveStores::IsOpen()) {
        // For may give no progress for this level, in which case nothing is read.
        if (LevelProgress* progress = LevelProgress::For(*level)) progress->ILoadMethod();
    }
    // The two texts count as a pair. If just one is given, it is ignored and the level is read as
    // if neither had been.
    if (options.levelText && options.segmentText) {
        gridLevel->UseLevelTexts(*options.levelText, *options.segmentText, options.levelName, options.segmentName);
    } else {
        // Clears the texts a previous start may have set, which would otherwise be used for this
        // level too.
        gridLevel->ClearLevelTexts();
    }
    HideMapForLevel();
    // The mode is handed the scene's level object and not the caller's record. This has to come
    // before BeginGame, which starts the level set here.
    gameMode->SetLevelForGame(level, options.onComplete, options.onStateSave);
    gameMode->BeginGame();
    return true;
}

std::optional<Vec3> CellViewWorldPosition(World& world, int row, int col) {
    XManager* xm = FindGameScene(world).Get<XManager>();
    if (xm == nullptr || row < 0 || col < 0 || row >= xm->numberOfRows || col >= xm->numberOfColums)
        return std::nullopt;
    // Cells are stored row by row: on a board 5 columns wide, row 2, column 3 is index 2 * 5 + 3 =
    // 13. The range check above keeps the product from being negative before the cast.
    const std::size_t index = static_cast<std::size_t>(row * xm->numberOfColums + col);
    // The list may be shorter than rows times columns, or have a null entry, so an index inside
    // the board is still checked.
    if (index >= xm->gridCell.size() || xm->gridCell[index] == nullptr) return std::nullopt;
    const GridCell* cell = xm->gridCell[index];
    // The background's position is where the cell is seen at present; without a background, the
    // stored cell position stands in for it.
    return cell->background != nullptr ? cell->background->position() : cell->cellPosition;
}

std::optional<platform::Vec2> CellViewScreenPosition(World& world, int row, int col) {
    const auto at = CellViewWorldPosition(world, row, col);
    platform::Camera* camera = platform::Camera::main(world);
    // No result either when the cell does not exist or when the world has no main camera.
    if (!at || camera == nullptr) return std::nullopt;
    // The depth of the screen point is dropped; x and y are what is returned.
    return camera->WorldToScreenPoint(*at).xy();
}
