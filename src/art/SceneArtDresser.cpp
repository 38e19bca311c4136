#include "art/SceneArtDresser.h"

#include <algorithm>

#include "art/BubbleArt.h"
#include "art/CellArt.h"
#include "art/DisplayArt.h"
#include "art/FlowerStarArt.h"
#include "art/GirlArt.h"
#include "art/ParticleArt.h"
#include "art/SeedArt.h"
#include "art/StatueArt.h"
#include "art/TraceLineArt.h"
#include "board/BoardParticles.h"
#include "board/BubbleLogic.h"
#include "board/X.h"
#include "board/XBackground.h"
#include "board/XManager.h"
#include "board/XParticles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/TamoFlower.h"
#include "progress/TamoInGame.h"
#include "round/EndOfLevelParticle.h"
#include "round/FlowerStar.h"
#include "round/GoalCounter.h"
#include "round/NextColourUI.h"
#include "round/UISwipeCounter.h"
#include "round/UITargetShape.h"
#include "round/WinPanel.h"
#include "round/XLine.h"

namespace art {

namespace {

// Adds `Art` to the object of every `Game` component that has none yet.
template <class Game, class Art>
int DressEach(platform::World& world) {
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
    if (object == nullptr || object->GetComponent<Art>() != nullptr) return 0;
    object->AddComponent<Art>();
    return 1;
}

}  // namespace

void SceneArtDresser::Awake() {
    destroyedHandler_ = world().objectDestroyed.Add([this](platform::GameObject* object) { TargetGone(object); });
}

void SceneArtDresser::OnDestroy() {
    world().objectDestroyed.Remove(destroyedHandler_);
    followers_.clear();
}

void SceneArtDresser::TargetGone(platform::GameObject* object) {
    if (object == gameObject()) {
        followers_.clear();
        return;
    }
    if (auto it = followers_.find(object); it != followers_.end()) {
        for (platform::GameObject* follower : it->second) {
            for (auto& component : follower->components()) {
                if (auto* art = dynamic_cast<FollowerArt*>(component.get())) art->target = nullptr;
            }
            world().Destroy(follower);
        }
        followers_.erase(it);
        return;
    }
    // A follower going first (with the whole scene) is no longer anyone's.
    if (object->parent() != gameObject()) return;
    for (auto& [target, list] : followers_) std::erase(list, object);
}

template <class Art>
Art* SceneArtDresser::Follow(platform::GameObject* target, const char* name) {
    if (target == nullptr) return nullptr;
    auto& list = followers_[target];
    for (platform::GameObject* follower : list) {
        if (auto* art = follower->GetComponent<Art>()) return art;
    }
    platform::GameObject* follower = world().Create(name, gameObject());
    auto* art = follower->AddComponent<Art>();
    art->target = target;
    list.push_back(follower);
    ++attached_;
    return art;
}

int SceneArtDresser::DressSeed(X* seed) {
    platform::GameObject* object = seed->gameObject();
    if (object->destroyPending() || followers_.contains(object)) return 0;
    const int before = attached_;
    Follow<SeedArt>(object, "SeedArt")->seed = seed;
    if (BubbleLogic* bubble = seed->_bubbleLogic) Follow<BubbleArt>(bubble->gameObject(), "BubbleArt")->bubble = bubble;
    if (XParticles* spirit = seed->_xParticles) {
        if (auto* burst = spirit->gameObject()->GetComponent<BoardParticles>()) {
            auto* art = Follow<ParticleArt>(spirit->gameObject(), "SpiritArt");
            art->particles = burst;
            art->seed = seed;
        }
        if (BoardParticles* ice = spirit->IceParticles) {
            auto* art = Follow<ParticleArt>(ice->gameObject(), "ShardArt");
            art->particles = ice;
            art->look = ParticleArt::Look::Shards;
        }
    }
    return attached_ - before;
}

int SceneArtDresser::DressFlowerStar(FlowerStar* star) {
    platform::GameObject* object = star->gameObject();
    if (object->destroyPending() || followers_.contains(object)) return 0;
    Follow<FlowerStarArt>(object, "FlowerStarArt")->star = star;
    return 1;
}

int SceneArtDresser::DressBoard() {
    if (board_ == nullptr) board_ = world().FindObjectOfType<XManager>(true);
    if (board_ == nullptr) return 0;
    int added = 0;
    if (board_->gridOne != nullptr) {
        for (platform::GameObject* view : board_->gridOne->children()) {
            if (view->GetComponent<XBackground>() != nullptr) added += DressObject<CellArt>(view);
        }
        cellViewsSeen_ = board_->gridOne->children().size();
        added += DressObject<BoardArt>(board_->gridOne);
        if (auto* back = board_->gridOne->GetComponent<BoardArt>()) back->board = board_;
    }
    if (board_->Xholder != nullptr) {
        for (platform::GameObject* object : board_->Xholder->children()) {
            if (X* seed = object->GetComponent<X>()) added += DressSeed(seed);
        }
        seedsSeen_ = board_->Xholder->children().size();
    }
    attached_ += added;
    return added;
}

int SceneArtDresser::DressScenery() {
    platform::World& w = world();
    int added = DressEach<GoalCounter, StatueArt>(w);
    added += DressEach<TamoInGame, GirlArt>(w);
    added += DressEach<TamoFlower, HornFlowerArt>(w);
    added += DressEach<UISwipeCounter, MovesCounterArt>(w);
    added += DressEach<UITargetShape, TargetShapeArt>(w);
    added += DressEach<NextColourUI, NextColourArt>(w);
    added += DressEach<WinPanel, WinPanelArt>(w);
    added += DressEach<XLine, TraceLineArt>(w);
    added += DressEach<EndOfLevelParticle, RewardParticleArt>(w);
    return added;
}

int SceneArtDresser::DressAll() {
    platform::World& w = world();
    const int board = DressBoard();
    // Seeds and views kept elsewhere (taken out of their holders) are found by their type.
    int added = DressEach<XBackground, CellArt>(w) + DressScenery();
    attached_ += added;
    for (X* seed : w.FindObjectsOfType<X>(true)) added += DressSeed(seed);
    for (FlowerStar* star : w.FindObjectsOfType<FlowerStar>(true)) added += DressFlowerStar(star);
    framesSinceFullPass_ = 0;
    return board + added;
}

void SceneArtDresser::LateUpdate() {
    if (++framesSinceFullPass_ >= kFullPassFrames) {
        DressAll();
        return;
    }
    if (board_ == nullptr) return;
    const bool newViews = board_->gridOne != nullptr && board_->gridOne->children().size() != cellViewsSeen_;
    const bool newSeeds = board_->Xholder != nullptr && board_->Xholder->children().size() != seedsSeen_;
    if (newViews || newSeeds) DressBoard();
}

}  // namespace art
