#include "art/MapGirlArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/MapControlsArt.h"
#include "art/MapView.h"
#include "platform/scene/World.h"
#include "progress/TAMO.h"
#include "progress/World.h"
#include "progress/WorldManager.h"

namespace art {

using platform::Matrix2D;

namespace {

constexpr float kSeat = -1.05f;  // how far below the circle's centre her cloud sits, in her units

}  // namespace

float MapGirlArt::ScaleFor(float distance, float buttonRadius) {
    // The room inside the circle, less the buttons, for a girl about two units across.
    const float room = distance - buttonRadius * 1.3f;
    return std::clamp(room / 1.6f, 0.45f, 1.4f);
}

MapGirlArt::MapGirlArt() {
    alwaysShown_ = true;
    sortingLayer = kLayerMap;
    orderInLayer = -10;  // under the buttons
}

void MapGirlArt::Draw(platform::Canvas& canvas) {
    const MapView map = ReadMap();
    if (girl_ == nullptr || map.map == nullptr || !map.showing) return;
    const World* first = map.map->_Worlds[0];
    if (first == nullptr) return;
    const Vec2 centre = MapCircleCentre(*first);
    const float scale = ScaleFor((MapButtonPosition(*first) - centre).Length(), MapButtonRadius(*first));
    const platform::Animator* anim = girl_->_Anim;
    const float t = StateProgress(anim, 0);
    const float time = static_cast<float>(world().clock().time);

    Vec2 travel{0, 0};
    float alpha = 1, grow = 1;
    wakened_ = InState(anim, "GameComplete");
    if (InState(anim, "EnterNewWorld")) {
        // Drifting down into the new world from above, swaying as she comes.
        travel = {std::sin(t * 6) * 0.3f * (1 - t), 3.0f * (1 - OutBack(t))};
        alpha = platform::Clamp01(t * 3);
    } else if (InState(anim, "WorldUnlock") && map.map->worldJustUnlocked >= 0) {
        // A hop towards the world just opened, and back to her seat.
        if (const World* opened = map.map->_Worlds[static_cast<std::size_t>(map.map->worldJustUnlocked)]) {
            travel = (MapButtonPosition(*opened) - centre) * (0.45f * Pulse(t)) / scale;
            travel.y += 0.8f * std::fabs(std::sin(t * platform::kPi * 2));
        }
    } else if (wakened_) {
        travel.y = 0.8f * OutBack(t);
        grow = 1 + 0.15f * t;
    }
    canvas.PushWorldSpace();
    canvas.PushAlpha(alpha * map.alpha);
    canvas.PushTransform(Matrix2D::Translate(centre) * Matrix2D::Scale({scale * grow, scale * grow}) *
                         Matrix2D::Translate(travel + Vec2{-0.1f, kSeat}));
    GirlArt::Draw(canvas);
    if (wakened_) {
        const ArtStyle& style = ArtStyle::Get();
        for (int i = 0; i < 8; ++i) {
            const float a = time * 1.5f + static_cast<float>(i) * platform::kPi / 4;
            const float d = 1.6f + 0.2f * std::sin(time * 3 + static_cast<float>(i));
            DrawSparkle(canvas, {0.1f + std::cos(a) * d, 0.9f + std::sin(a) * d * 0.8f}, 0.15f * t, style.gold);
        }
    }
    canvas.PopTransform();
    canvas.PopAlpha();
    canvas.PopTransform();
}

}  // namespace art
