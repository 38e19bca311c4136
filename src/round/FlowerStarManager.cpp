/*
 * Hands out flowers during a round and tallies the ones won. PrepFlowers fixes the seed counts at
 * which flowers are due; ActivatedNewSeed counts seeds and starts PlaceFlower when the next count
 * is reached. Flowers in play sit in _FlowerStarsSpawned, where ShapeSwiped can cost them a petal,
 * until SwipedComplete or FlowerFailed takes them out. MStart has to run first to give the flowers
 * their callbacks, and ResetLevel readies the counters and flowers for another round.
 */
#include "round/FlowerStarManager.h"

#include <algorithm>

#include "board/X.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "progress/TamoInGame.h"
#include "round/AnimationPace.h"
#include "round/FlowerStar.h"

platform::WorldLocal<FlowerStarManager*> FlowerStarManager::instance;

void FlowerStarManager::Awake() {
    if (instance == nullptr) instance = this;
}

void FlowerStarManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FlowerStarManager::MStart(std::function<void(int)> addStar) {
    // Awake keeps the first manager, but the one that is started takes over.
    instance = this;
    AddStar = std::move(addStar);
    for (std::size_t i = 0; i < _FlowerStars.size(); ++i) {
        FlowerStar* f = _FlowerStars[i];
        if (f == nullptr) continue;
        // The index becomes the flower's iD, which ChangeColour and FlowerWon use to look up
        // _FlowerStars and hornParents, so the order of the vector must not change afterwards.
        f->MStart([this](FlowerStar* s) { SwipedComplete(s); }, [this](FlowerStar* s) { FlowerFailed(s); },
                  [this](int colour, int id) { ChangeColour(colour, id); }, flowerEndParent, static_cast<int>(i));
    }
}

std::vector<int> FlowerStarManager::Thresholds(int total, int difficulty, int flowers) {
    using platform::Random;
    // With 30 moves, difficulty 0 and 3 flowers: a = 3, inner = round(0.35 * 27) = 9 and b = 3,
    // giving 6, 9 and 12. Difficulty 2 gives b = 7, so 10, 17 and 24.
    const int a = std::clamp(Random::RoundToInt(0.1f * static_cast<float>(total)), 1, difficulty == 2 ? 4 : 8);
    const float x = difficulty == 0 ? 0.35f : difficulty == 1 ? 0.6f : 0.8f;
    const int inner = Random::RoundToInt(x * static_cast<float>(Random::RoundToInt(static_cast<float>(total - a))));
    const int b = Random::RoundToInt(static_cast<float>(inner) * 0.333f);
    // Short rounds can leave no room above a: the range then holds a alone.
    const int top = std::max(a, total - a);
    std::vector<int> picked;
    int c = a + b;
    for (int i = 0; i < flowers; ++i) {
        // With 4 moves on difficulty 0, b is 0 and each search starts at 1; three flowers then get
        // 1, 2 and 3.
        int d = c;
        int e = std::clamp(d, a, top);
        // Pushed up to the next unused number, never above the top; a full range keeps the top.
        while (std::find(picked.begin(), picked.end(), e) != picked.end() && d < top) {
            ++d;
            e = std::clamp(d, a, top);
        }
        picked.push_back(e);
        c += b;
    }
    return picked;
}

void FlowerStarManager::PrepFlowers(int totalMovesAvailable, int difficult) {
    pickedNumbers = Thresholds(totalMovesAvailable, difficult, static_cast<int>(_FlowerStars.size()));
}

void FlowerStarManager::ActivatedNewSeed(X* x) {
    // Seeds are counted even when no flower is due, because ReducePickedNumbers sets its new
    // thresholds from this number.
    ++currentPicked;
    if (currentPlacement > kMaxPlacements - 1) return;
    if (currentPlacement >= static_cast<int>(pickedNumbers.size())) return;
    if (currentPicked >= pickedNumbers[static_cast<std::size_t>(currentPlacement)] && x != nullptr) {
        StartRoutine(PlaceFlower(x));
    }
}

platform::Routine FlowerStarManager::PlaceFlower(X* x) {
    FlowerStar* flower = nullptr;
    for (FlowerStar* f : _FlowerStars) {
        if (f != nullptr && f->sState == FlowerStar::NotInUse) {
            flower = f;
            break;
        }
    }
    // With no free flower currentPlacement stays put, so the next seed tries the same threshold
    // again.
    if (flower == nullptr) co_return;
    ++currentPlacement;
    // Linking comes before the waits, so the check after them can tell whether the flower still
    // belongs to this seed.
    x->SetFlowerStar(flower);
    flower->SetX(x, x->colourX, x->colourX, GetFlowerSprite(x->colourX));
    co_await platform::Seconds{0.1f};
    _FlowerStarsSpawned.push_back(flower);
    if (tamosHand != nullptr) flower->gameObject()->SetParent(tamosHand, false);
    flower->SetState(FlowerStar::OnTamo);
    if (_TamoInGame != nullptr) _TamoInGame->AddStarFlower();
    co_await platform::Seconds{0.8f};
    // The seed may already have been captured (or the round reset) while she held the flower.
    if (flower->connectedX != x || flower->sState != FlowerStar::OnTamo) co_return;
    if (x->flowerPlacement != nullptr) flower->gameObject()->SetParent(x->flowerPlacement->gameObject(), false);
    flower->SetState(FlowerStar::OnSeed);
}

void FlowerStarManager::ShapeSwiped() {
    const std::vector<FlowerStar*> spawned = _FlowerStarsSpawned;  // a dying flower leaves the list
    for (FlowerStar* f : spawned) {
        if (f != nullptr) f->IncreaseMove();
    }
}

void FlowerStarManager::ReducePickedNumbers() {
    if (reduced) return;
    reduced = true;
    int step = 1;
    for (std::size_t i = static_cast<std::size_t>(std::max(currentPlacement, 0)); i < pickedNumbers.size(); ++i) {
        // With currentPicked at 10 and one of three flowers placed, the remaining two thresholds
        // become 11 and 13. The reduced flag allows this once until ResetLevel.
        pickedNumbers[i] = currentPicked + step;
        step += 2;
    }
}

void FlowerStarManager::ResetLevel() {
    // Waiting placements are stopped first, otherwise one could wake up and put a flower back into
    // play after its reset.
    StopAllRoutines();
    for (FlowerStar* f : _FlowerStars) {
        if (f != nullptr) f->ResetLevel();
    }
    currentPlacement = 0;
    flowersAcheived = 0;
    currentPicked = 0;
    reduced = false;
    _FlowerStarsSpawned.clear();
}

int FlowerStarManager::GetFlowerSprite(int col) { return col >= 0 && col <= 3 ? col : 4; }

void FlowerStarManager::ChangeColour(int colour, int id) {
    if (id >= 0 && id < static_cast<int>(_FlowerStars.size()) &&
        _FlowerStars[static_cast<std::size_t>(id)] != nullptr) {
        _FlowerStars[static_cast<std::size_t>(id)]->flowerSprites = GetFlowerSprite(colour);
    }
}

void FlowerStarManager::SwipedComplete(FlowerStar* fStar) {
    ++flowersAcheived;
    // Dropped from play first, so the capture that wins it costs it no petal.
    _FlowerStarsSpawned.erase(std::remove(_FlowerStarsSpawned.begin(), _FlowerStarsSpawned.end(), fStar),
                              _FlowerStarsSpawned.end());
    StartRoutine(FlowerWon(fStar));
}

platform::Routine FlowerStarManager::FlowerWon(FlowerStar* fStar) {
    fStar->SetState(FlowerStar::OnComplete);
    if (AddStar) AddStar(fStar->flowerCol);
    co_await PacedWait(world(), 1.05f);
    // Without a horn place for its iD the flower stays where OnComplete put it.
    if (fStar->iD < static_cast<int>(hornParents.size()) &&
        hornParents[static_cast<std::size_t>(fStar->iD)] != nullptr) {
        fStar->MoveToStatue(hornParents[static_cast<std::size_t>(fStar->iD)]);
    }
}

void FlowerStarManager::FlowerFailed(FlowerStar* fStar) {
    _FlowerStarsSpawned.erase(std::remove(_FlowerStarsSpawned.begin(), _FlowerStarsSpawned.end(), fStar),
                              _FlowerStarsSpawned.end());
}
