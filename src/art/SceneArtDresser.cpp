/*
 * Attaches the drawing components to the game's objects. Most parts get theirs on their own object
 * through the `Scenery` table, while seeds and flower stars are drawn by follower objects kept
 * under this one and listed by target in `followers_`. New components are only queued in `added_`
 * when announced, and LateUpdate dresses them. Each path first checks for art already there, so
 * passes may overlap without doubling it. When a target is destroyed, TargetGone destroys its
 * followers too.
 */
#include "art/SceneArtDresser.h"

#include <algorithm>
#include <utility>

#include "art/BubbleArt.h"
#include "art/CellArt.h"
#include "art/CursorArt.h"
#include "art/DisplayArt.h"
#include "art/DreamArt.h"
#include "art/EffectsArt.h"
#include "art/FlowerStarArt.h"
#include "art/GirlArt.h"
#include "art/MapButtonArt.h"
#include "art/MapControlsArt.h"
#include "art/MapGirlArt.h"
#include "art/MoodArt.h"
#include "art/ParticleArt.h"
#include "art/SeedArt.h"
#include "art/StatueArt.h"
#include "art/TraceLineArt.h"
#include "art/TutorialArt.h"
#include "board/BoardParticles.h"
#include "board/BubbleLogic.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "board/XParticles.h"
#include "effects/DullScreen.h"
#include "effects/DynamicBackground.h"
#include "effects/VignetteController.h"
#include "input/CursorCell.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/DreamParent.h"
#include "progress/MapArrow.h"
#include "progress/MoodBase.h"
#include "progress/StarFlowerLevel.h"
#include "progress/TamoFlower.h"
#include "progress/TamoInGame.h"
#include "progress/TamoInWorld.h"
#include "progress/UIGuideProgress.h"
#include "progress/WorldBackButton.h"
#include "progress/WorldControllerSelection.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"
#include "round/EndOfLevelParticle.h"
#include "round/FlowerStar.h"
#include "round/GoalCounter.h"
#include "round/NextColourUI.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "round/WinPanel.h"
#include "round/XLine.h"
#include "round/tutorial/StarLine.h"
#include "round/tutorial/TutorialCellHighlight.h"
#include "round/tutorial/TutorialLines.h"
#include "round/tutorial/UITutorial.h"

namespace art {

namespace {

// Adds `Art` to the object of every `Game` component that has none yet.
template <class Game, class Art>
int DressEach(platform::World& world) {
    // Counts only what it attaches, so a second run over the same world returns 0.
    int added = 0;
    for (Game* game : world.FindObjectsOfType<Game>(true)) {
        platform::GameObject* object = game->gameObject();
        if (object->destroyPending() || object->GetComponent<Art>() != nullptr) continue;
        object->AddComponent<Art>();
        ++added;
    }
    return added;
}

template <class Art>
int DressObject(platform::GameObject* object) {
    // Null and already dressed look the same to the caller: nothing attached, 0 returned.
    if (object == nullptr || object->GetComponent<Art>() != nullptr) return 0;
    object->AddComponent<Art>();
    return 1;
}

// A part of the scenery and the art that draws it, on its own object.
template <class GamePart, class ArtPart>
struct Dressing {
    using Game = GamePart;
    using Art = ArtPart;
};

// Runs one step per pairing, in the order listed. A new kind of scenery needs only a new entry in
// the list, and both functions below pick it up.
template <class... Dressings>
struct DressingList {
    static int DressEvery(platform::World& world) {
        int added = 0;
        ((added += DressEach<typename Dressings::Game, typename Dressings::Art>(world)), ...);
        return added;
    }
    // Tries every pairing instead of stopping at the first match. The dynamic_cast also accepts a
    // component derived from a listed type.
    static int DressOne(platform::Component* component) {
        int added = 0;
        ((added += dynamic_cast<typename Dressings::Game*>(component) != nullptr
                       ? DressObject<typename Dressings::Art>(component->gameObject())
                       : 0),
         ...);
        return added;
    }
};

using Scenery = DressingList<
    Dressing<XBackground, CellArt>, Dressing<GoalCounter, StatueArt>, Dressing<TamoInGame, GirlArt>,
    Dressing<TamoFlower, HornFlowerArt>, Dressing<UISwipeCounter, MovesCounterArt>,
    Dressing<UITargetShape, TargetShapeArt>, Dressing<NextColourUI, NextColourArt>, Dressing<WinPanel, WinPanelArt>,
    Dressing<XLine, TraceLineArt>, Dressing<EndOfLevelParticle, RewardParticleArt>,
    Dressing<TutorialLines, TutorialOverlayArt>, Dressing<TutorialCellHighlight, CellHighlightArt>,
    Dressing<GamePlay::Shape_Interaction::StarLine, DemoLineArt>, Dressing<UITutorial, TutorialHandArt>,
    Dressing<CursorCell, CursorArt>, Dressing<TamoInWorld, MapGirlArt>, Dressing<WorldSelectionBTN, MapButtonArt>,
    Dressing<WorldControllerSelection, MapRingArt>, Dressing<UIGuideProgress, MapGuideArt>,
    Dressing<MapArrow, MapArrowArt>, Dressing<WorldBackButton, MapBackButtonArt>,
    Dressing<StarFlowerLevel, LevelFlowersArt>, Dressing<WorldManager, MapPathArt>,
    Dressing<VignetteController, VignetteArt>, Dressing<DullScreen, DullScreenArt>, Dressing<MoodRect, MoodRaysArt>,
    Dressing<LevelMood, MoodArt>, Dressing<DreamParent, DreamArt>>;

}  // namespace

void SceneArtDresser::Awake() {
    // Both handlers capture `this`, so the connections must not outlive the dresser; OnDestroy
    // cuts them.
    objectDestroyed_ = world().objectDestroyed.Connect([this](platform::GameObject* object) { TargetGone(object); });
    componentAdded_ = world().componentAdded.Connect([this](platform::Component* component) {
        added_.push_back({component->gameObject(), component});
    });
}

void SceneArtDresser::OnDestroy() {
    // Disconnected before the lists are cleared, so no later event can fill them again.
    objectDestroyed_.Disconnect();
    componentAdded_.Disconnect();
    followers_.clear();
    added_.clear();
}

void SceneArtDresser::TargetGone(platform::GameObject* object) {
    // Entries still waiting for this object go first, because LateUpdate reads the object through
    // the stored pointer.
    std::erase_if(added_, [object](const Added& added) { return added.object == object; });
    // The followers are children of the dresser's own object, so when that goes the records are
    // simply forgotten and no follower is destroyed from here.
    if (object == gameObject()) {
        followers_.clear();
        return;
    }
    if (auto it = followers_.find(object); it != followers_.end()) {
        for (platform::GameObject* follower : it->second) {
            for (auto& component : follower->components()) {
                // The art lets go of its target before its follower is destroyed, so it is not
                // left pointing at an object that has gone.
                if (auto* art = dynamic_cast<FollowerArt*>(component.get())) art->target = nullptr;
            }
            world().Destroy(follower);
        }
        // With the entry gone, a later event for one of these followers finds no list that still
        // holds it.
        followers_.erase(it);
        return;
    }
    // A follower going first (with the whole scene) is no longer anyone's.
    if (object->parent() != gameObject()) return;
    for (auto& [target, list] : followers_) std::erase(list, object);
}

template <class Art>
Art* SceneArtDresser::Follow(platform::GameObject* target, const char* name) {
    // Finds or makes the one follower that draws this target with this kind of art. A target may
    // have several followers, but only one for each art type, so asking again returns the existing
    // art.
    if (target == nullptr) return nullptr;
    auto& list = followers_[target];
    for (platform::GameObject* follower : list) {
        if (auto* art = follower->GetComponent<Art>()) return art;
    }
    // Creating the follower and its art can announce components while `list` is held. That handler
    // only appends to `added_`, so the reference into `followers_` stays good.
    platform::GameObject* follower = world().Create(name, gameObject());
    auto* art = follower->AddComponent<Art>();
    art->target = target;
    list.push_back(follower);
    // Counted here, which lets DressSeed work out its result as a difference.
    ++attached_;
    return art;
}

int SceneArtDresser::DressSeed(X* seed) {
    platform::GameObject* object = seed->gameObject();
    // An entry for the seed's own object marks the whole seed as dressed, its bubble and spirit
    // included. Call this once those are wired, because a part added later is not picked up by
    // another call.
    if (object->destroyPending() || followers_.contains(object)) return 0;
    // A seed with a bubble, a spirit effect and ice on separate objects gives 4: its body and the
    // three parts.
    const int before = attached_;
    Follow<SeedArt>(object, "SeedArt")->seed = seed;
    if (BubbleLogic* bubble = seed->_bubbleLogic) Follow<BubbleArt>(bubble->gameObject(), "BubbleArt")->bubble = bubble;
    if (XParticles* spirit = seed->_xParticles) {
        // The spirit's particles are looked for on the spirit's own object; without them it gets
        // no follower.
        if (auto* burst = spirit->gameObject()->GetComponent<BoardParticles>()) {
            auto* art = Follow<ParticleArt>(spirit->gameObject(), "SpiritArt");
            art->particles = burst;
            art->seed = seed;
        }
        if (BoardParticles* ice = spirit->IceParticles) {
            auto* art = Follow<ParticleArt>(ice->gameObject(), "ShardArt");
            art->particles = ice;
            // Spirit is the default look, so only the ice has to set one.
            art->look = ParticleArt::Look::Shards;
        }
    }
    return attached_ - before;
}

int SceneArtDresser::DressFlowerStar(FlowerStar* star) {
    // Same rule as for seeds: the star's object in `followers_` means it is already dressed.
    platform::GameObject* object = star->gameObject();
    if (object->destroyPending() || followers_.contains(object)) return 0;
    Follow<FlowerStarArt>(object, "FlowerStarArt")->star = star;
    return 1;
}

int SceneArtDresser::DressBoard() {
    // Searched for on each call until one is found, then kept. Before the board exists the pass
    // does nothing and returns 0.
    if (board_ == nullptr) board_ = world().FindObjectOfType<XManager>(true);
    if (board_ == nullptr) return 0;
    int added = 0;
    if (board_->gridOne != nullptr) {
        for (platform::GameObject* view : board_->gridOne->children()) {
            if (view->GetComponent<XBackground>() != nullptr) added += DressObject<CellArt>(view);
        }
        added += DressObject<BoardArt>(board_->gridOne);
        // Set on every pass, not only when the art is new, because DressObject returns a count and
        // not the art it attached.
        if (auto* back = board_->gridOne->GetComponent<BoardArt>()) back->board = board_;
    }
    if (board_->Xholder != nullptr) {
        for (platform::GameObject* object : board_->Xholder->children()) {
            // Children of the holder that carry no X are passed over.
            if (X* seed = object->GetComponent<X>()) added += DressSeed(seed);
        }
    }
    attached_ += added;
    return added;
}

int SceneArtDresser::DressAll() {
    platform::World& w = world();
    const int board = DressBoard();
    // Seeds and views kept elsewhere (taken out of their holders) are found by their type.
    int added = Scenery::DressEvery(w);
    attached_ += added;
    // Seeds already reached through the board are in `followers_` by now, so they return 0 here.
    for (X* seed : w.FindObjectsOfType<X>(true)) added += DressSeed(seed);
    for (FlowerStar* star : w.FindObjectsOfType<FlowerStar>(true)) added += DressFlowerStar(star);
    added_.clear();  // all dressed now
    return board + added;
}

int SceneArtDresser::DressAdded(platform::Component* component) {
    // Seeds and flower stars need followers and so are tried before the table. A component that
    // matches nothing attaches nothing.
    if (auto* seed = dynamic_cast<X*>(component)) return DressSeed(seed);
    if (auto* star = dynamic_cast<FlowerStar*>(component)) return DressFlowerStar(star);
    const int added = Scenery::DressOne(component);
    attached_ += added;
    return added;
}

void SceneArtDresser::LateUpdate() {
    // Dressed at the end of the frame they were made in: by then the game has wired them (a
    // seed its bubble and spirit), and they are drawn from their first frame on.
    auto added = std::exchange(added_, {});
    for (const Added& entry : added) {
        // The object can be read because TargetGone removes the waiting entries of destroyed
        // objects. The component has no such guard, so its address is only compared with the
        // object's present parts, and it is used once found there.
        const auto& parts = entry.object->components();
        const bool stillThere =
            std::any_of(parts.begin(), parts.end(), [&](const auto& c) { return c.get() == entry.component; });
        if (!stillThere || entry.component->destroyPending()) continue;
        DressAdded(entry.component);
    }
}

}  // namespace art
