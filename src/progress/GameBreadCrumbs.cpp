/*
 * The first instance to awake stays in crumbs until that same instance is destroyed.
 */
#include "progress/GameBreadCrumbs.h"

platform::WorldLocal<GameBreadCrumbs*> GameBreadCrumbs::crumbs;

void GameBreadCrumbs::Awake() {
    if (crumbs == nullptr) crumbs = this;
}

void GameBreadCrumbs::OnDestroy() {
    if (crumbs == this) crumbs = nullptr;
}
