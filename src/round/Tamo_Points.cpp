/*
 * Hands out flowers for the horn and lets them fall when a level is lost. A flower moves from the
 * inactive to the active list when it is given out and back again through PlaceFlowerBack or
 * LevelReset. Losing a level starts a chain of routines: DropFlowers spaces the drops, DropFlower
 * pairs a flower with a free body, and ResetFlower returns both after a while. Update moves only
 * the bodies that are currently falling.
 */
#include "round/Tamo_Points.h"

#include <algorithm>

#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "progress/TamoFlower.h"
#include "progress/TamoFlowerInMenu.h"
#include "progress/TamoInWorld.h"
#include "round/FlowerRigidBody.h"

void Tamo_Points::FindFlowers() {
    _inActiveFlowers.clear();
    _ActiveActiveFlowers.clear();
    if (_FlowerHolder != nullptr) {
        int index = 0;
        for (platform::GameObject* child : _FlowerHolder->children()) {
            if (!child->CompareTag("HornFlower")) continue;
            auto* flower = child->GetComponent<TamoFlower>();
            if (flower == nullptr) continue;
            _inActiveFlowers.push_back(flower);
            flower->MStart();
            Flower* partner = nullptr;
            // Partners are matched by order among accepted flowers, so skipped children don't
            // shift the pairing; flowers beyond the menu's list get a null partner.
            if (_TamoMenu != nullptr && index < static_cast<int>(_TamoMenu->flowers.size())) {
                partner = _TamoMenu->flowers[static_cast<std::size_t>(index)];
            }
            flower->SetParent(this, partner);
            ++index;
        }
    }
    _FlowerFalls.clear();
    _ActiveFlowerFalls.clear();
    if (_FlowerFallHolder != nullptr) {
        for (platform::GameObject* child : _FlowerFallHolder->children()) {
            if (!child->CompareTag("FlowerFall")) continue;
            if (auto* body = child->GetComponent<FlowerRigidBody>()) {
                _FlowerFalls.push_back(body);
                body->MStart();
            }
        }
    }
}

// Takes a random unused flower and marks it active. When none is left, it returns one already on
// the horn without changing the lists, or null if there is none.
TamoFlower* Tamo_Points::FindRandomTamoFlower() {
    if (!_inActiveFlowers.empty()) {
        const int i = platform::Random::Range(0, static_cast<int>(_inActiveFlowers.size()));
        TamoFlower* flower = _inActiveFlowers[static_cast<std::size_t>(i)];
        _inActiveFlowers.erase(_inActiveFlowers.begin() + i);
        _ActiveActiveFlowers.push_back(flower);
        return flower;
    }
    // Every place taken: a flower already on the horn blossoms again.
    std::vector<TamoFlower*> onHorn;
    for (TamoFlower* f : _ActiveActiveFlowers) {
        if (f->isOnHorn) onHorn.push_back(f);
    }
    if (onHorn.empty()) return nullptr;
    return onHorn[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(onHorn.size())))];
}

void Tamo_Points::PlaceFlowerBack(TamoFlower* flower) {
    _ActiveActiveFlowers.erase(std::remove(_ActiveActiveFlowers.begin(), _ActiveActiveFlowers.end(), flower),
                               _ActiveActiveFlowers.end());
    // The check keeps a flower from being listed twice if it is put back more than once.
    if (std::find(_inActiveFlowers.begin(), _inActiveFlowers.end(), flower) == _inActiveFlowers.end()) {
        _inActiveFlowers.push_back(flower);
    }
}

void Tamo_Points::LevelFailed(float& timeToWait) {
    // With a delay of 0.3, five active flowers give 1.5 seconds.
    timeToWait = fallDelay * static_cast<float>(_ActiveActiveFlowers.size());
    StartRoutine(DropFlowers());
}

platform::Routine Tamo_Points::DropFlowers() {
    // The index only counts drops; DropFlower picks its flower itself. The size is read again on
    // each pass because ResetFlower can shorten the list meanwhile.
    for (std::size_t i = 0; i < _ActiveActiveFlowers.size(); ++i) {
        StartRoutine(DropFlower(false, false));
        co_await platform::Seconds{3 * fallDelay};
    }
}

// Pairs the first idle body with a random flower on the horn, and does nothing when either is
// lacking.
platform::Routine Tamo_Points::DropFlower(bool, bool wait) {
    if (wait) co_await platform::Seconds{static_cast<float>(platform::Random::Range(6, 12))};
    FlowerRigidBody* body = nullptr;
    for (FlowerRigidBody* b : _FlowerFalls) {
        if (!b->isActive) {
            body = b;
            break;
        }
    }
    std::vector<TamoFlower*> onHorn;
    for (TamoFlower* f : _ActiveActiveFlowers) {
        if (f->isOnHorn) onHorn.push_back(f);
    }
    if (body == nullptr || onHorn.empty()) co_return;
    TamoFlower* flower = onHorn[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(onHorn.size())))];
    flower->SetPhysics();
    body->SetFlower(flower);
    _ActiveFlowerFalls.push_back(body);
    StartRoutine(ResetFlower(body, flower));
}

// Ten seconds after the drop the body leaves the falling list, so Update no longer moves it, and
// the flower can be handed out again.
platform::Routine Tamo_Points::ResetFlower(FlowerRigidBody* body, TamoFlower* flower) {
    co_await platform::Seconds{10.0f};
    body->Reset();
    _ActiveFlowerFalls.erase(std::remove(_ActiveFlowerFalls.begin(), _ActiveFlowerFalls.end(), body),
                             _ActiveFlowerFalls.end());
    flower->LevelReset();
    PlaceFlowerBack(flower);
}

void Tamo_Points::LevelReset() {
    // Comes first so that no pending drop or ResetFlower changes the lists after they have been
    // cleared.
    StopAllRoutines();
    for (TamoFlower* f : _ActiveActiveFlowers) {
        f->LevelReset();
        if (std::find(_inActiveFlowers.begin(), _inActiveFlowers.end(), f) == _inActiveFlowers.end()) {
            _inActiveFlowers.push_back(f);
        }
    }
    for (FlowerRigidBody* b : _FlowerFalls) b->Reset();
    _ActiveActiveFlowers.clear();
    _ActiveFlowerFalls.clear();
}

void Tamo_Points::Update() {
    for (FlowerRigidBody* b : _ActiveFlowerFalls) b->MUpdate();
}
