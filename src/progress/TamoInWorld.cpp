/*
 * Runs the map girl: she collects the flowers on her horns, shows the earned ones and throws them
 * off in waves after a win. TAMO::Start calls MStart, which fills the list that the other flower
 * methods walk. The activated flag on a flower decides whether it takes part.
 */
#include "progress/TamoInWorld.h"

#include "board/StaticGameTools.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "progress/TamoFlowerInMenu.h"

void TamoInWorld::Awake() {
    if (_Anim == nullptr) _Anim = gameObject()->GetComponent<platform::Animator>();
    DefineOperation("EyesBackOpen", [this] {
        if (_Anim != nullptr) _Anim->SetBool("eyesTempClose", false);
    });
    // She shares the board girl's animations, whose entrance marks her growing in; on the map
    // she only notes it.
    DefineOperation("ScaleStart", [this] { scaling = true; });
    DefineOperation("ScaleComplete", [this] { scaling = false; });
}

void TamoInWorld::MStart() {
    // Emptied first, so a second start does not list a flower twice.
    flowers.clear();
    if (flowerParent == nullptr) return;
    for (platform::GameObject* child : flowerParent->children()) {
        if (auto* flower = child->GetComponent<TamoFlowerInMenu>()) {
            flowers.push_back(flower);
            flower->MStart();
        }
    }
}

void TamoInWorld::SetReward() {
    // Stops PointerClicked from asking for the reward again.
    setAchievement = true;
    platform::Log::Info("achievement: tamo_blush");
}

void TamoInWorld::ShowAllFlowers() {
    for (TamoFlowerInMenu* f : flowers) {
        if (f->activated) f->ShowFlower();
    }
}

// The first three waves take a quarter, rounded down, and the last takes all: 10 activated flowers
// give 2, 2, 2 and 10, while 3 give 0, 0, 0 and 3.
int TamoInWorld::WaveSize(int wave, int activated) { return wave < numberOfWinJumps - 1 ? activated / 4 : activated; }

platform::Routine TamoInWorld::Flower_Display() {
    co_await platform::Seconds{0.1f};
    for (int w = 0; w < numberOfWinJumps; ++w) {
        std::vector<TamoFlowerInMenu*> picked;
        for (TamoFlowerInMenu* f : flowers) {
            if (f->activated) picked.push_back(f);
        }
        // Shuffled before the cut, so the flowers that remain are a random choice.
        StaticGameTools::Shuffle(picked);
        picked.resize(static_cast<std::size_t>(WaveSize(w, static_cast<int>(picked.size()))));
        for (TamoFlowerInMenu* f : picked) {
            // Checked again because the routine pauses between launches, and a Reset in that time
            // clears the flag.
            if (!f->activated) continue;
            f->ActivateFromHorn();
            co_await platform::Seconds{0.01f};
            f->FlyOffHorn(flowerNewParent);
            co_await platform::Seconds{0.01f};
            co_await platform::EndOfFrame();
        }
        co_await platform::Seconds{0.3f};
    }
    co_await platform::Seconds{5.0f};
    // Puts back every flower, launched or not, and clears its flag, so the next show needs newly
    // earned ones.
    for (TamoFlowerInMenu* f : flowers) f->Reset(flowerParent);
}

void TamoInWorld::Lost() {
    TAMO::Lost();
    if (_Anim != nullptr) _Anim->SetBool("eyesTempClose", true);
    Invoke("EyesBackOpen", 5.0f);
}

void TamoInWorld::Won() {
    TAMO::Won();
    if (_Anim != nullptr) _Anim->SetBool("eyesTempClose", true);
    Invoke("EyesBackOpen", 3.0f);
}
