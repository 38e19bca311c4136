/*
 * Paints the shown world's scenery across the camera's view and steps two changes over time: the
 * fade from the world shown before, and the greying of a locked one. Each frame Draw reads the
 * map, advances both by the time passed, then lays down the new scenery, the old one fading over
 * it, and the drifting lights. The still scenery is kept as pictures; the lights are drawn afresh.
 */
#include "art/MapBackdropArt.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "art/ArtLayers.h"
#include "art/MapView.h"
#include "art/WorldScenery.h"
#include "platform/scene/World.h"
#include "progress/LevelMoodsManager.h"
#include "progress/MoodBase.h"
#include "progress/WorldManager.h"

namespace art {

namespace {

constexpr float kGreyStep = 0.05f;  // kept pictures per world: one per step of grey

// The view's corners go in bit for bit, so the slightest camera move or resize asks for a new
// picture.
std::uint64_t SceneryKey(int world, const ViewRect& view, float grey) {
    platform::PictureKey key(0x3a9e);
    key.AddInt(world).AddStep(grey, kGreyStep);
    for (float v : {view.min.x, view.min.y, view.max.x, view.max.y}) key.Add(std::bit_cast<std::uint32_t>(v));
    return key.value();
}

// A world's drifting lights show while its mood's particles play (a map without moods shows them).
bool MoodParticlesPlaying(const MapView& map, int world) {
    const LevelMoodsManager* moods = map.map != nullptr ? map.map->_LevelMoodsManager : nullptr;
    const MoodBase* mood = moods != nullptr ? moods->Mood(world) : nullptr;
    // A gap anywhere on the way to the particles counts as playing.
    return mood == nullptr || mood->pS == nullptr || mood->pS->isPlaying();
}

float Stepped(float grey) { return std::round(grey / kGreyStep) * kGreyStep; }

}  // namespace

MapBackdropArt::MapBackdropArt() {
    sortingLayer = kLayerSky;
    orderInLayer = -90;  // over the night sky, which does not draw while the map shows
}

void MapBackdropArt::Draw(platform::Canvas& canvas) {
    const MapView map = ReadMap();
    const double now = world().clock().time;
    // Capped at 0.1 seconds, so a long pause between frames can't skip a whole fade.
    const float dt = static_cast<float>(std::clamp(now - lastTime_, 0.0, 0.1));
    lastTime_ = now;
    if (!map.showing) {
        shown_ = -1;  // back from a level: no fade from what showed before
        return;
    }
    const float greyTarget = map.shownUnlocked ? 0.0f : 1.0f;
    if (shown_ < 0) {
        shown_ = map.worldShown;
        grey_ = greyTarget;
        fade_ = 1;
    } else if (map.worldShown != shown_) {
        // A turn during an unfinished fade drops the older world and restarts from the one last
        // shown. The new world takes its grey at once; only a lock changing while it is shown is
        // animated.
        previous_ = shown_;
        previousGrey_ = grey_;
        shown_ = map.worldShown;
        grey_ = greyTarget;
        fade_ = 0;
    }
    fade_ = std::min(1.0f, fade_ + dt / kFadeSeconds);
    const float step = dt / kColourSeconds;
    // Moves towards the target without passing it, from either side.
    grey_ = grey_ < greyTarget ? std::min(greyTarget, grey_ + step) : std::max(greyTarget, grey_ - step);

    const ViewRect view = CameraView(world());
    const float time = static_cast<float>(now);
    const float grey = Stepped(grey_);
    canvas.PushWorldSpace();
    canvas.DrawBackdrop(SceneryKey(shown_, view, grey),
                        [&](platform::Canvas& c) { PaintWorldScenery(c, shown_, view, grey); });
    if (fade_ < 1 && previous_ >= 0) {
        const float oldGrey = Stepped(previousGrey_);
        canvas.PushAlpha(1 - fade_);
        canvas.DrawKept(SceneryKey(previous_, view, oldGrey), view.min, view.max,
                        [&](platform::Canvas& c) { PaintWorldScenery(c, previous_, view, oldGrey); });
        DrawWorldSceneryLife(canvas, previous_, view, time, oldGrey);
        canvas.PopAlpha();
    }
    if (MoodParticlesPlaying(map, shown_)) {
        canvas.PushAlpha(fade_);
        DrawWorldSceneryLife(canvas, shown_, view, time, grey);
        canvas.PopAlpha();
    }
    canvas.PopTransform();
}

}  // namespace art
