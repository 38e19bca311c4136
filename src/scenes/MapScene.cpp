/*
 * Builds the world map's object tree and wires its parts to the WorldManager. BuildMapScene loads
 * the settings, makes the manager and the moods, then the worlds on their circle, and finally the
 * navigation and touch parts, which need the manager to point back to. BuildWorld assembles one
 * world with its button, levels, arrow and flowers. Positions and sizes come from MapTunables, and
 * the level content from LevelRecords.
 */
#include "scenes/MapScene.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/ui/UiButton.h"
#include "progress/LevelMoodsManager.h"
#include "progress/LevelRecords.h"
#include "progress/LevelStatManagerBase.h"
#include "progress/MapArrow.h"
#include "progress/StarFlowerLevel.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "progress/UIGuideProgress.h"
#include "progress/World.h"
#include "progress/WorldBackButton.h"
#include "progress/WorldControllerSelection.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"
#include "progress/WorldTouch.h"
#include "round/Goal.h"
#include "round/GoalCounter.h"
#include "scenes/MapMoods.h"
#include "scenes/MapTunables.h"
#include "scenes/SceneKit.h"

using platform::GameObject;

namespace {

constexpr float kDegToRad = 0.017453292f;

// A pressable circle: the button takes the presses that land inside the collider.
platform::ui::UiButton* AddButton(const SceneKit& kit, GameObject* object, float radius) {
    // The radius is in the same units as the settings, and it alone sets the area that can be
    // pressed.
    kit.Add<platform::CircleCollider2D>(object)->radius = radius;
    return kit.Add<platform::ui::UiButton>(object);
}

// A mark of the button, shown or hidden by the button's logic (and drawn by its art).
GameObject* Part(const SceneKit& kit, GameObject* button, const char* name, bool shown = false) {
    GameObject* part = kit.Make(name, button);
    // Parts start hidden unless the caller asks otherwise, so a new button shows none of its state
    // marks until its logic turns them on.
    part->SetActive(shown);
    return part;
}

void BuildButton(const SceneKit& kit, World* w, int n, const MapTunables& t) {
    GameObject* object = kit.Make("WorldButton" + std::to_string(n), w->gameObject());
    auto* btn = kit.Add<WorldSelectionBTN>(object);
    btn->_Anim = kit.AddAnimator(object, "anim/WorldButton");
    btn->_Button = AddButton(kit, object, t.buttonRadius);
    // The label is the one part that is visible from the start.
    btn->_WorldText = Part(kit, object, "Label", true);
    btn->_LevelCompleted = Part(kit, object, "Completed");
    btn->_Unlocked = Part(kit, object, "Unlocked");
    btn->_Lock = Part(kit, object, "Lock");
    btn->smallLockIcon = Part(kit, object, "SmallLock");
    btn->worldFlowerless = Part(kit, object, "Flowerless");
    btn->wordldWithFullFlowers = Part(kit, object, "FullFlowers");
    // The names count from 1 while the slots count from 0: "Petals1" goes into slot 0 and
    // "Petals3" into slot 2. The temporary string lives until the whole statement ends, so the
    // pointer from c_str() stays valid during the call.
    for (int i = 0; i < 3; ++i) {
        btn->completedPetals[static_cast<std::size_t>(i)] =
            Part(kit, object, ("Petals" + std::to_string(i + 1)).c_str());
    }
    btn->completedPetalsDefault = Part(kit, object, "PetalsDefault");
    // The dream icon sits just outside the rim of the button (its dream turns it round).
    GameObject* dream = kit.Make("DreamIcon", object, {0, t.buttonRadius * 1.25f, 0});
    // The icon starts both hidden and not interactable; showing the object alone does not make it
    // pressable. With the default button radius of 0.75 its centre is 0.9375 above the button's
    // centre and its own radius is 0.2625.
    dream->SetActive(false);
    btn->dreamIconObject = dream;
    btn->dreamButton = AddButton(kit, dream, t.buttonRadius * 0.35f);
    btn->dreamButton->interactable = false;
    w->_WorldBTN = btn;
    // The world holds the same button twice, through its WorldSelectionBTN and directly, so
    // replacing one means replacing both.
    w->openWorldButton = btn->_Button;
}

// The order in which the children are made is part of the contract: button 0, levels 1, arrow 2,
// flowers 3. BuildMapScene fetches the arrow with GetChild(2), so a new child belongs after the
// existing ones.
World* BuildWorld(const SceneKit& kit, GameObject* parent, int n, const MapTunables& t, const LevelRecords& records) {
    // Button 0 at the top, then clockwise in steps of 45 degrees.
    const float a = static_cast<float>(n) * 45.0f * kDegToRad;
    // Sine gives x and cosine gives y, which puts angle 0 at the top and turns clockwise. With the
    // default radius of 3.3, world 0 lands at (0, 3.3), world 2 at 90 degrees near (3.3, 0) and
    // world 4 near (0, -3.3). The 45 degree step fills the circle with exactly eight worlds.
    const platform::Vec3 place{t.circleRadius * std::sin(a), t.circleRadius * std::cos(a), 0};
    GameObject* object = kit.Make("World" + std::to_string(n), parent, place);
    object->SetTag("World");
    auto* w = kit.Add<World>(object);
    // The settings hold eight looks and the index is not checked, so n must stay from 0 to 7.
    const MapTunables::WorldLook& look = t.worlds[static_cast<std::size_t>(n)];
    w->worldBtnColour = look.ring;
    w->worldPetalColour = look.petals;
    w->hasSnow = look.snow;
    BuildButton(kit, w, n, t);
    GameObject* levels = kit.Make("Levels" + std::to_string(n), object);
    // The keeper goes onto the levels object first, and the records then build this world's levels
    // on that same object.
    w->_LevelStatM = LevelStatManagerBase::AddTo(levels);
    records.BuildWorld(n, levels);
    // The arrow and the flowers are placed relative to the world: with a button radius of 0.75,
    // the arrow is 1.05 above its centre and the flowers 0.975 below.
    GameObject* arrow = kit.Make("Arrow" + std::to_string(n), object, {0, t.buttonRadius * 1.4f, 0});
    auto* pointer = kit.Add<MapArrow>(arrow);
    pointer->_Anim = kit.AddAnimator(arrow, "anim/ArrowPointer");
    GameObject* flowers = kit.Make("StarFlowerLevel" + std::to_string(n), object, {0, -t.buttonRadius * 1.3f, 0});
    w->_StarFlowerLevel = kit.Add<StarFlowerLevel>(flowers);
    // The loop follows the size of _Flowers, so the number of flower objects always matches the
    // slots that need an animator.
    for (std::size_t i = 0; i < w->_StarFlowerLevel->_Flowers.size(); ++i) {
        GameObject* flower = kit.Make("Flower" + std::to_string(i), flowers);
        w->_StarFlowerLevel->_Flowers[i]._Anim = kit.AddAnimator(flower, "anim/LevelFlower");
    }
    return w;
}

// The three objects get no parent, so they stand outside "WorldParent" and its animator. The back
// button starts hidden.
void BuildNavigation(const SceneKit& kit, WorldManager* map, const MapTunables& t) {
    GameObject* back = kit.Make("WorldBackButton", nullptr, t.backButtonPosition);
    auto* backButton = kit.Add<WorldBackButton>(back);
    backButton->_btn = AddButton(kit, back, t.backButtonRadius);
    back->SetActive(false);
    map->backButton = backButton;

    GameObject* guide = kit.Make("UIGuideProgress", nullptr, t.guidePosition);
    auto* guideProgress = kit.Add<UIGuideProgress>(guide);
    guideProgress->_Anim = kit.AddAnimator(guide, "anim/UIGuideProgress");
    map->_uiGuideProgress = guideProgress;

    GameObject* ringObject = kit.Make("WorldControllerSelection", nullptr, t.centre);
    auto* ring = kit.Add<WorldControllerSelection>(ringObject);
    ring->animator = kit.AddAnimator(ringObject, "anim/WorldSelection");
    // The part that turns is a child of its own, separate from the object that carries the
    // animator.
    ring->rotationTransform = kit.Make("Ring", ringObject);
    ring->rotationSpeed = t.ringRotationSpeed;
    // The link runs both ways: the ring knows the map and the map knows the ring.
    ring->_Wm = map;
    map->_WorldControllerSelection = ring;
}

void BuildTouch(const SceneKit& kit, WorldManager* map) {
    auto* touch = kit.Add<WorldTouch>(kit.Make("WorldTouch"));
    touch->_Wm = map;
    // The worlds' scenery comes with the moods; until then each world's list is empty.
    touch->worldMushroomItems.resize(WorldManager::kWorldCount);
    // In a scene without a Goal the list of statues simply gets no entries.
    if (Goal* goal = kit.refs().Get<Goal>()) {
        for (GoalCounter* statue : goal->_Goals) touch->statues.push_back(statue);
    }
    touch->tamos = {kit.refs().Get<TamoInGame>(), kit.refs().Get<TamoInWorld>()};
}

}  // namespace

void BuildMapScene(const SceneKit& kit, const LevelRecords& records) {
    const MapTunables t = MapTunables::Load();
    GameObject* holder = kit.Make("LevelSelectState");
    auto* map = kit.Add<WorldManager>(holder);
    map->planetToLevelWaitingTime = t.planetToLevelWaitingTime;
    map->timeFromLevelToWorld = t.timeFromLevelToWorld;
    map->ArrowColours = t.arrowColours;
    // The references are looked up once, here, so a girl noted later would not reach the map.
    map->_TAMO = kit.refs().Get<TamoInWorld>();
    map->_TAMOInGame = kit.refs().Get<TamoInGame>();
    map->_LevelMoodsManager = kit.Add<LevelMoodsManager>(kit.Make("LevelMoods"));
    BuildMapMoods(kit, map->_LevelMoodsManager);

    GameObject* parent = kit.Make("WorldParent", nullptr, t.centre);
    map->worldParent = parent;
    map->_Anim = kit.AddAnimator(parent, "anim/WorldMap");
    for (int n = 0; n < WorldManager::kWorldCount; ++n) {
        World* w = BuildWorld(kit, parent, n, t, records);
        // Index 2 is the arrow, the third child that BuildWorld makes. The arrow is stored under
        // its world's number, so Arrows[n] belongs to World n.
        map->Arrows[static_cast<std::size_t>(n)] = w->gameObject()->GetChild(2)->GetComponent<MapArrow>();
    }
    // Without a "Main Camera" the map is still built, but _CamAnim is not set here.
    if (GameObject* camera = kit.world().Find("Main Camera")) {
        map->_CamAnim = kit.AddAnimator(kit.Make("WorldCamera", camera), "anim/WorldCamera");
    }
    BuildNavigation(kit, map, t);
    BuildTouch(kit, map);
}

void HideMapForLevel() {
    // Does nothing when there is no map, so a level can also start in a scene that has none.
    if (WorldManager* map = WorldManager::instance) map->HideForLevel();
}
