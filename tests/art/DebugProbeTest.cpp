/*
 * Prints a level's scene to standard output for reading by eye, with no expectations of its own.
 * The test settles the level, runs 120 frames more, then writes the object tree, a sample of the
 * seeds and the number of draw items.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "ArtScene.h"
#include "art/SeedArt.h"
#include "board/X.h"
#include "board/GridCell.h"
#include "platform/anim/Animator.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"

static void Tree(platform::GameObject* o, int depth) {
    if (depth > 3) return;
    std::cout << std::string(depth * 2, ' ') << o->name() << (o->activeSelf() ? "" : " (off)") << " @" << o->transform().position().x << "," << o->transform().position().y << " comps=" << o->components().size() << " kids=" << o->childCount() << "\n";
    // A parent of 13 or more children shows just its first as a sample; the kids count printed
    // above still gives the full number.
    if (o->childCount() > 12) { Tree(o->children()[0], depth + 1); return; }
    for (auto* c : o->children()) Tree(c, depth + 1);
}

TEST(DebugProbe, Scene) {
    ArtScene scene(0, 4);
    std::cout << "settled " << scene.Settle() << " t=" << scene.world().clock().time << "\n";
    scene.Frames(120);
    for (auto* root : scene.world().RootObjects()) Tree(root, 0);
    int n = 0;
    for (X* x : scene.world().FindObjectsOfType<X>(true)) {
        // The count is compared before it rises, so 0 to 8 pass and nine seeds are printed.
        if (n++ > 8) break;
        std::cout << "seed col=" << x->colourX << " shown=" << x->IsShown() << " cg=" << (x->cg ? x->cg->alpha : -1) << " art=" << (x->gameObject()->GetComponent<art::SeedArt>() != nullptr)
                  << " cell=" << (x->Cell ? x->Cell->cellNum : -1) << " state=" << x->_animator->CurrentStateName(0) << "/" << x->_animator->CurrentStateName(1) << " pos=" << x->transform().position().x << "," << x->transform().position().y << "\n";
    }
    auto& rs = scene.world().Get<platform::RenderSystem>();
    rs.Collect();
    std::cout << "draw items " << rs.drawList().size() << "\n";
}
