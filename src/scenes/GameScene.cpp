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
#include "platform/anim/Animator.h"
#include "platform/input/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/scenes/SceneManager.h"
#include "progress/GameControl.h"
#include "progress/GameManager.h"
#include "progress/LevelProgress.h"
#include "progress/SaveStores.h"
#include "progress/GameMode.h"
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
#include "scenes/RoundTunables.h"

using platform::GameObject;
using platform::Vec3;
using platform::World;

namespace {

platform::Animator* AddAnimator(GameObject* object, const char* controller) {
    auto* animator = object->AddComponent<platform::Animator>();
    animator->LoadController(controller);
    return animator;
}

GameObject* At(World& world, const char* name, GameObject* parent, Vec3 local) {
    GameObject* object = world.Create(name, parent);
    object->transform().localPosition = local;
    return object;
}

struct Built {
    GameSceneRefs refs;
    GameObject* board = nullptr;
};

void BuildCamera(World& world, const RoundTunables& t, GameSceneRefs& refs) {
    GameObject* cam = At(world, "Main Camera", nullptr, {0, 0, -10});
    cam->SetTag("MainCamera");
    refs.camera = cam->AddComponent<platform::Camera>();
    refs.camera->orthographic = true;
    refs.camera->orthographicSize = t.cameraSize;
}

// The game mode of the run's game-control object: that object outlives scenes, so a copy made
// with a later scene removes itself and the round works with the kept one.
GameMode* SurvivingGameMode(World& world) {
    GameControl* control = GameControl::control;
    if (control != nullptr && &control->world() == &world && control->GMode() != nullptr) return control->GMode();
    return world.FindObjectOfType<GameMode>(true);
}

void BuildControllers(World& world, GameSceneRefs& refs) {
    GameObject* control = world.Create("GameControl");
    // The saves open first: the game mode and everything after it may read them.
    control->AddComponent<GameControl>();
    control->AddComponent<GameMode>();
    refs.gameMode = SurvivingGameMode(world);
    GameObject* gm = world.Create("GAMEMANAGER");
    refs.game = gm->AddComponent<Game>();
    refs.gameManager = gm->AddComponent<GameManager>();
    refs.tutorial = gm->AddComponent<TutorialHighlight>();
    GameObject* rm = world.Create("ROUNDMANAGER");
    refs.roundManager = rm->AddComponent<RoundManager>();
    refs.checks = rm->AddComponent<RoundManagerChecks>();
}

void BuildBoardPart(World& world, const RoundTunables& t, GameSceneRefs& refs) {
    BoardObjects made = ::BuildBoard(world, nullptr, t.boardCentre);
    refs.board = made.xman;
    refs.gridLevel = made.level;
    if (made.jumpToPos != nullptr) made.jumpToPos->transform().SetPosition(t.handPosition);
    if (made.startingPos != nullptr) made.startingPos->transform().SetPosition(t.handQueueStart);
}

void BuildTrace(World& world, GameSceneRefs& refs) {
    GameObject* shapes = world.Create("ShapeManager");
    refs.swipe = shapes->AddComponent<ShapeSwipe>();
    refs.shapes = shapes->AddComponent<ShapeManager>();
    GameObject* line = world.Create("SwipeLine");
    line->AddComponent<LineColours>();
    refs.line = line->AddComponent<XLine>();
    refs.line->fingerParent = world.Create("Finger", line);
}

void BuildThrower(World& world, const RoundTunables& t, GameSceneRefs& refs) {
    GameObject* thrower = world.Create("Thrower");
    refs.launchers = thrower->AddComponent<SeedThrowManager>();
    refs.thrower = thrower->AddComponent<CannonFire>();
    refs.thrower->strengthOfThrow = t.strengthOfThrow;
    refs.thrower->strengthToApply = t.strengthToApply;
    GameObject* parent = world.Create("Launchers", thrower);
    refs.launchers->launcherParent = parent;
    for (int i = 0; i < t.launchers; ++i) {
        GameObject* l = world.Create("Launcher" + std::to_string(i), parent);
        l->SetTag("SeedThrow");
        auto* body = l->AddComponent<platform::Rigidbody>();
        body->mass = t.launcherMass;
        body->isKinematic = true;
        auto* launcher = l->AddComponent<Launcher>();
        launcher->_rigidBody = body;
        launcher->minusYDif = t.minusYDif;
        launcher->lerpToSpeed = t.steeringCeiling;
        launcher->lerpToLerp = t.lerpToLerp;
        launcher->otherSpeed = t.otherSpeed;
    }
}

void BuildStatues(World& world, const RoundTunables& t, GameSceneRefs& refs) {
    GameObject* goals = At(world, "Goals", nullptr, t.statuesOrigin);
    refs.goal = goals->AddComponent<Goal>();
    auto* restructure = refs.board->gameObject()->GetComponent<GridRestructure>();
    for (int colour = 0; colour < 4; ++colour) {
        GameObject* statue = At(world, ("Statue" + std::to_string(colour)).c_str(), goals,
                                {t.statueSpacing * static_cast<float>(colour), 0, 0});
        AddAnimator(statue, "anim/Statue");
        auto* counter = statue->AddComponent<GoalCounter>();
        counter->colour = colour;
        refs.goal->_Goals[static_cast<std::size_t>(colour)] = counter;
        GameObject* spirit = At(world, "Spirit", statue, {0, 0.3f, 0});
        auto* circle = spirit->AddComponent<platform::CircleCollider2D>();
        circle->radius = 0.4f;
        auto* collider = spirit->AddComponent<SpiritCollider>();
        collider->_Goal = counter;
        collider->_collider2d = circle;
        if (restructure != nullptr) restructure->seedStatueColliders[static_cast<std::size_t>(colour)] = collider;
        GameObject* spawn = world.Create("FlowerSpawn", statue);
        auto* spawner = spawn->AddComponent<FlowerSpawnLogic>();
        spawner->_GCounter = counter;
        spawner->flowerPositions[0] = At(world, "Complete", spawn, {0, 0.8f, 0});
        spawner->flowerPositions[1] = At(world, "Counting", spawn, {0, 0.5f, 0});
        spawner->_collider = spirit;
        counter->_FlowerSpawnL = spawner;
    }
}

void BuildGirls(World& world, const RoundTunables& t, GameSceneRefs& refs) {
    RegisterTamoBehaviours();
    // The world-map girl stays far off the board; the round only asks her to react.
    GameObject* mapGirl = At(world, "TamoInWorld", nullptr, {-100, 0, 0});
    AddAnimator(mapGirl, "anim/Tamo");
    refs.mapGirl = mapGirl->AddComponent<TamoInWorld>();
    GameObject* mapHorns = world.Create("Horns", mapGirl);
    refs.mapGirl->flowerParent = mapHorns;
    refs.mapGirl->flowerNewParent = world.Create("FlownFlowers", mapGirl);

    GameObject* girl = At(world, "TamoInGame", nullptr, t.girlPosition);
    AddAnimator(girl, "anim/Tamo");
    girl->AddComponent<TamoGirlTransform>();
    refs.girl = girl->AddComponent<TamoInGame>();
    GameObject* camAnim = world.Create("BoardCamera");
    refs.girl->_CamAnim = AddAnimator(camAnim, "anim/TamoCamera");
    GameObject* tapArea = At(world, "TapArea", girl, {0, 0.6f, 0});
    tapArea->AddComponent<platform::CircleCollider2D>()->radius = 0.7f;
    refs.girl->trigger.push_back(tapArea);

    GameObject* horn = At(world, "Horn", girl, {0.2f, 1.4f, 0});
    auto* positions = world.Create("FlowerPositions", girl)->AddComponent<FlowerPositions>();
    positions->_parent = horn;
    for (int i = 0; i < t.hornFlowers; ++i) {
        // Along the curve of her horn.
        const float a = static_cast<float>(i) / static_cast<float>(std::max(1, t.hornFlowers - 1));
        const Vec3 place{0.9f * a, 0.5f * std::sin(a * 3.0f), 0};
        GameObject* flower = At(world, ("HornFlower" + std::to_string(i)).c_str(), horn, place);
        flower->SetTag("HornFlower");
        AddAnimator(flower, "anim/HornFlower");
        flower->AddComponent<TamoFlower>();
        positions->positions.push_back(flower);
        GameObject* mapFlower = At(world, ("MapFlower" + std::to_string(i)).c_str(), mapHorns, place);
        AddAnimator(mapFlower, "anim/HornFlower");
        mapFlower->AddComponent<platform::Rigidbody>()->isKinematic = true;
        mapFlower->AddComponent<TamoFlowerInMenu>();
    }
    GameObject* falls = world.Create("FlowerFalls", girl);
    for (int i = 0; i < t.flowerFalls; ++i) {
        GameObject* body = world.Create("FlowerFall" + std::to_string(i), falls);
        body->SetTag("FlowerFall");
        body->AddComponent<platform::Rigidbody2D>()->isKinematic = true;
        body->AddComponent<FlowerRigidBody>();
    }
    GameObject* points = world.Create("TamoPoints", girl);
    refs.tamoPoints = points->AddComponent<Tamo_Points>();
    refs.tamoPoints->_FlowerHolder = horn;
    refs.tamoPoints->_FlowerFallHolder = falls;
    refs.tamoPoints->_TamoMenu = refs.mapGirl;
    refs.tamoPoints->fallDelay = t.fallDelay;
}

void BuildFlowerStars(World& world, const RoundTunables& t, GameSceneRefs& refs) {
    GameObject* holder = world.Create("FlowerStars");
    refs.stars = holder->AddComponent<FlowerStarManager>();
    refs.stars->tamosHand = At(world, "StarHand", refs.girl->gameObject(), {0.8f, 1.2f, 0});
    refs.stars->flowerEndParent = world.Create("FlowerStarsEnd", holder);
    refs.stars->_TamoInGame = refs.girl;
    GameObject* horn = refs.girl->gameObject()->FindChild("Horn");
    for (int i = 0; i < t.flowerStars; ++i) {
        GameObject* star = world.Create("FlowerStar" + std::to_string(i), holder);
        AddAnimator(star, "anim/FlowerStar");
        refs.stars->_FlowerStars.push_back(star->AddComponent<FlowerStar>());
        refs.stars->hornParents.push_back(At(world, ("StarPlace" + std::to_string(i)).c_str(), horn,
                                             {0.3f * static_cast<float>(i), 0.7f, 0}));
    }
}

void BuildDisplays(World& world, GameSceneRefs& refs) {
    GameObject* ui = world.Create("UI");
    GameObject* counter = At(world, "SwipeCounter", ui, {-7.2f, -4.2f, 0});
    AddAnimator(counter, "anim/SwipeCounter");
    refs.swipeCounter = counter->AddComponent<UISwipeCounter>();
    GameObject* target = At(world, "TargetShape", ui, {-2.0f, 3.8f, 0});
    refs.targetShape = target->AddComponent<UITargetShape>();
    refs.targetShape->_Anim = AddAnimator(target, "anim/TargetShape");
    for (int shape = 0; shape < 7; ++shape) {
        GameObject* icon = world.Create(std::string("Shape_") + ShapeManager::ShapeNames[static_cast<std::size_t>(shape)], target);
        refs.targetShape->_ShapeGoalAnimators[static_cast<std::size_t>(shape)] = AddAnimator(icon, "anim/ShapeGoal");
        for (int i = 0; i < 4; ++i) {
            GameObject* small = At(world, "SmallX", icon, {0.25f * static_cast<float>(i % 2), 0.25f * static_cast<float>(i / 2), 0});
            small->SetTag("UISmallX");
        }
        icon->AddComponent<UIShapeBehaviour>();
    }
    GameObject* next = At(world, "NextColour", ui, {-6.0f, -4.4f, 0});
    refs.nextColour = next->AddComponent<NextColourUI>();
    refs.nextColour->_Anim = AddAnimator(next, "anim/NextColour");
    GameObject* reward = world.Create("EndOfLevelPS", counter);
    auto* rewardPS = reward->AddComponent<EndOFLevelPS>();
    refs.board->endOfLevelPS = rewardPS;
    GameObject* win = At(world, "WinPanel", ui, {0, -12, 0});
    AddAnimator(win, "anim/WinPanel");
    win->AddComponent<WinPanel>();
    ui->AddComponent<GameColours>();
}

void Wire(GameSceneRefs& r) {
    Game* g = r.game;
    g->_XManScript = r.board;
    g->_ShapeManScript = r.shapes;
    g->_ShapeSwipe = r.swipe;
    g->_XLine = r.line;
    g->_CFire = r.thrower;
    g->_RM = r.roundManager;
    g->_Score = r.score;
    g->_TutHL = r.tutorial;
    g->_GameManager = r.gameManager;
    g->_Goal = r.goal;
    g->mainCam = r.camera;
    r.gameManager->_Game = g;
    r.tutorial->_Game = g;
    r.gameMode->AttachRound(r.roundManager, g);

    RoundManager* rm = r.roundManager;
    rm->_Game = g;
    rm->_RMC = r.checks;
    rm->_Goal = r.goal;
    rm->_ShapeManager = r.shapes;
    rm->_FlowerStarManager = r.stars;
    rm->_TamoPoints = r.tamoPoints;
    rm->_XManager = r.board;
    rm->_GameMode = r.gameMode;
    rm->_Tamo[0] = r.mapGirl;
    rm->_Tamo[1] = r.girl;
    r.checks->_SwipeCounter = r.swipeCounter;
    r.checks->_RM = rm;
    r.checks->_Goal = r.goal;
    r.checks->_XManager = r.board;
    r.goal->rm = rm;
    r.goal->fsm = r.stars;

    r.shapes->_ShapeSwipe = r.swipe;
    r.shapes->_UITargetShape = r.targetShape;
    r.shapes->_XManager = r.board;
    r.shapes->_Game = g;
    r.swipe->_XManager = r.board;
    r.swipe->_ShapeManager = r.shapes;
    r.swipe->_XLine = r.line;
    r.swipe->_Game = g;

    CannonFire* cf = r.thrower;
    cf->_TamoAnim = r.girl->gameObject()->GetComponent<platform::Animator>();
    cf->_SeedThrowManager = r.launchers;
    cf->XMScript = r.board;
    cf->_GridRestructure = r.board->gameObject()->GetComponent<GridRestructure>();

    XManager* xm = r.board;
    xm->_RM = rm;
    xm->_RMC = r.checks;
    xm->_Game = g;
    xm->_CannonFire = cf;
    xm->_FlowerStarManager = r.stars;
    xm->_NextUIColour = r.nextColour;
    xm->tamoGirl = r.girl->gameObject()->GetComponent<TamoGirlTransform>();
    xm->_ShapeManager = r.shapes;
    xm->_TargetShapes = r.targetShape;
    if (auto* restructure = xm->gameObject()->GetComponent<GridRestructure>()) {
        restructure->_RMC = r.checks;
        restructure->_TamoInGame = r.girl;
        restructure->_Score = r.score;
        restructure->bubbleTempParent = xm->bubbleTempParent;
    }
    if (auto* shuffle = xm->gameObject()->GetComponent<ShuffleManager>()) {
        shuffle->_Xman = xm;
        shuffle->_ShapeSwipe = r.swipe;
        shuffle->_Rm = rm;
        shuffle->_RMC = r.checks;
    }

    Score* s = r.score;
    s->_TamoPoints = r.tamoPoints;
    s->_Goal = r.goal;
    s->_RMC = r.checks;
    s->_Game = g;
    for (int c = 0; c < 4; ++c) {
        GoalCounter* counter = r.goal->_Goals[static_cast<std::size_t>(c)];
        s->_GoalFlowerSpawn[static_cast<std::size_t>(c)] = counter != nullptr ? counter->_FlowerSpawnL : nullptr;
    }
}

}  // namespace

void BuildGameScene(World& world) {
    RoundTunables::Reload();
    const RoundTunables& t = RoundTunables::Get();
    GameSceneRefs refs;
    BuildCamera(world, t, refs);
    BuildControllers(world, refs);
    BuildBoardPart(world, t, refs);
    BuildTrace(world, refs);
    BuildThrower(world, t, refs);
    BuildStatues(world, t, refs);
    refs.score = world.Create("Score")->AddComponent<Score>();
    BuildGirls(world, t, refs);
    BuildFlowerStars(world, t, refs);
    BuildDisplays(world, refs);
    Wire(refs);
}

void RegisterGameScene(World& world) { world.Get<platform::SceneManager>().Register("GameScene", BuildGameScene); }

GameSceneRefs FindGameScene(World& world) {
    GameSceneRefs r;
    r.game = world.FindObjectOfType<Game>(true);
    r.gameManager = world.FindObjectOfType<GameManager>(true);
    r.gameMode = SurvivingGameMode(world);
    r.roundManager = world.FindObjectOfType<RoundManager>(true);
    r.checks = world.FindObjectOfType<RoundManagerChecks>(true);
    r.board = world.FindObjectOfType<XManager>(true);
    r.gridLevel = world.FindObjectOfType<GridLevel>(true);
    r.shapes = world.FindObjectOfType<ShapeManager>(true);
    r.swipe = world.FindObjectOfType<ShapeSwipe>(true);
    r.line = world.FindObjectOfType<XLine>(true);
    r.thrower = world.FindObjectOfType<CannonFire>(true);
    r.launchers = world.FindObjectOfType<SeedThrowManager>(true);
    r.goal = world.FindObjectOfType<Goal>(true);
    r.score = world.FindObjectOfType<Score>(true);
    r.stars = world.FindObjectOfType<FlowerStarManager>(true);
    r.swipeCounter = world.FindObjectOfType<UISwipeCounter>(true);
    r.targetShape = world.FindObjectOfType<UITargetShape>(true);
    r.nextColour = world.FindObjectOfType<NextColourUI>(true);
    r.girl = world.FindObjectOfType<TamoInGame>(true);
    r.mapGirl = world.FindObjectOfType<TamoInWorld>(true);
    r.tamoPoints = world.FindObjectOfType<Tamo_Points>(true);
    r.tutorial = world.FindObjectOfType<TutorialHighlight>(true);
    r.camera = platform::Camera::main(world);
    return r;
}

namespace {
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
    GameSceneRefs refs = FindGameScene(world);
    if (refs.game == nullptr) {
        BuildGameScene(world);
        world.Step(1.0f / 60.0f);   // let the new objects start before the level is handed over
        refs = FindGameScene(world);
    }
    if (refs.game == nullptr || refs.gameMode == nullptr || refs.gridLevel == nullptr) return false;
    GameObject* holder = world.Find("LevelSelectState", true);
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
        if (LevelProgress* progress = LevelProgress::For(*level)) progress->ILoadMethod();
    }
    if (options.levelText && options.segmentText) {
        refs.gridLevel->UseLevelTexts(*options.levelText, *options.segmentText, options.levelName, options.segmentName);
    } else {
        refs.gridLevel->ClearLevelTexts();
    }
    refs.gameMode->SetLevelForGame(level, options.onComplete, options.onStateSave);
    refs.gameMode->BeginGame();
    return true;
}

std::optional<Vec3> CellViewWorldPosition(World& world, int row, int col) {
    XManager* xm = world.FindObjectOfType<XManager>(true);
    if (xm == nullptr || row < 0 || col < 0 || row >= xm->numberOfRows || col >= xm->numberOfColums) return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(row * xm->numberOfColums + col);
    if (index >= xm->gridCell.size() || xm->gridCell[index] == nullptr) return std::nullopt;
    const GridCell* cell = xm->gridCell[index];
    return cell->background != nullptr ? cell->background->position() : cell->cellPosition;
}

std::optional<platform::Vec2> CellViewScreenPosition(World& world, int row, int col) {
    const auto at = CellViewWorldPosition(world, row, col);
    platform::Camera* camera = platform::Camera::main(world);
    if (!at || camera == nullptr) return std::nullopt;
    return camera->WorldToScreenPoint(*at).xy();
}
