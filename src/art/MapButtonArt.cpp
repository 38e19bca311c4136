#include "art/MapButtonArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtLayers.h"
#include "art/ArtStyle.h"
#include "art/MapMarks.h"
#include "art/MapView.h"
#include "art/WorldScenery.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/World.h"
#include "progress/WorldSelectionBTN.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

bool Shown(const platform::GameObject* part) { return part != nullptr && part->activeSelf(); }

// How the button moves this frame, from its animator's state.
struct ButtonMotion {
    float scale = 1;
    float width = 1;  // below 1 while it turns over between a world and a level
    float alpha = 1;
    float burst = -1;      // 0..1 while the completed pop's sparkles spread
    float lockBreak = -1;  // 0..1 while the lock breaks apart
};

ButtonMotion MotionOf(const platform::Animator* anim) {
    ButtonMotion m;
    const float t = StateProgress(anim, 0);
    if (InState(anim, "JustCompleted")) {
        m.scale = 1 + 0.3f * Pulse(t);
        m.burst = t;
    } else if (InState(anim, "JustUnlocked")) {
        m.scale = 1 + 0.12f * Pulse(t);
        m.lockBreak = t;
    } else if (InState(anim, "ShowLevel") || InState(anim, "ShowWorld")) {
        m.width = std::max(0.05f, std::sin(t * kPi * 0.5f));
        m.alpha = platform::Clamp01(t * 3);
    } else if (InState(anim, "Pressed")) {
        m.scale = 1 - 0.14f * Pulse(t);
    } else if (InState(anim, "Hidden")) {
        m.alpha = 1 - t;
        m.scale = 1 - 0.3f * t;
    }
    return m;
}

void DrawFrame(Canvas& canvas, float r, Color ring, float frameAlpha) {
    canvas.StrokeCircle({0, 0}, r * 0.93f, r * 0.12f, Faded(ring, frameAlpha));
    canvas.StrokeCircle({0, 0}, r * 0.86f, r * 0.025f, Faded({1, 1, 1, 0.5f}, frameAlpha));
}

// The wreath round a world: 24 flowers in its two colours once they are all home, else bare
// leaves with small white buds.
void DrawWreath(Canvas& canvas, float r, bool full, Color ring, Color petal) {
    const ArtStyle& style = ArtStyle::Get();
    constexpr int kFlowers = 24;
    for (int i = 0; i < kFlowers; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kFlowers;
        const Vec2 at{std::cos(a) * r * 1.08f, std::sin(a) * r * 1.08f};
        canvas.FillEllipse(at, {r * 0.1f, r * 0.045f}, Faded(style.leaf, 0.9f), a * (1 / platform::kDegToRad) + 60);
        if (full) {
            DrawFlower(canvas, at, r * 0.085f, 5, i % 2 == 0 ? petal : ring, style.petalCentre, 15.0f * i);
        } else if (i % 3 == 0) {
            canvas.FillCircle(at, r * 0.035f, Faded(petal, 0.8f));
        }
    }
}

// The three petals on a level's rim: filled for the flowers won, faint outlines for the rest.
void DrawPetals(Canvas& canvas, float r, int filled, Color petal, Color won) {
    for (int i = 0; i < 3; ++i) {
        float degrees = 90.0f + 30.0f * static_cast<float>(1 - i);
        const float a = degrees * platform::kDegToRad;
        const Vec2 at{std::cos(a) * r * 0.93f, std::sin(a) * r * 0.93f};
        // A petal lying along the rim.
        const Vec2 radii{r * 0.15f, r * 0.085f};
        degrees += 90;
        if (i < filled) {
            canvas.FillEllipse(at, radii, won, degrees);
            canvas.FillEllipse(at + Vec2{std::cos(a), std::sin(a)} * (r * 0.02f), radii * 0.45f,
                               Faded({1, 1, 1, 1}, 0.5f), degrees);
        } else {
            canvas.FillEllipse(at, radii, Mix(petal, {0.2f, 0.15f, 0.35f, 1}, 0.55f), degrees);
            canvas.StrokeEllipse(at, radii, r * 0.025f, Faded(petal, 0.8f), degrees);
        }
    }
}

void DrawBurst(Canvas& canvas, float r, float t, Color colour) {
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * (static_cast<float>(i) + 0.5f * Scatter(i, 31)) / 10;
        const float d = r * (1.0f + 0.9f * std::sqrt(t));
        DrawSparkle(canvas, {std::cos(a) * d, std::sin(a) * d}, r * 0.22f * (1 - t), Faded(colour, 1 - t * t));
    }
}

}  // namespace

float MapButtonArt::RadiusOf(const platform::GameObject& button) {
    const auto* circle = button.GetComponent<platform::CircleCollider2D>();
    return circle != nullptr && circle->radius > 0 ? circle->radius : kDefaultRadius;
}

MapButtonArt::MapButtonArt() { sortingLayer = kLayerMap; }

void MapButtonArt::Awake() {
    button_ = gameObject()->GetComponent<WorldSelectionBTN>();
    if (platform::GameObject* holder = gameObject()->parent()) world_ = holder->GetComponent<World>();
}

void MapButtonArt::Draw(platform::Canvas& canvas) {
    const WorldSelectionBTN* b = button_;
    if (b == nullptr || world_ == nullptr) return;
    const MapView map = ReadMap();
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(this->world().clock().time);
    const ButtonMotion m = MotionOf(b->_Anim);
    const float r = RadiusOf(*gameObject());
    const bool levelForm = world_->levelMode == WorldBtnMode::Level;
    const bool locked = Shown(b->_Lock);

    canvas.PushAlpha(m.alpha * map.alpha);
    canvas.PushTransform(Matrix2D::Scale({m.scale * m.width, m.scale}));
    canvas.FillEllipse({0, -r * 0.95f}, {r * 0.9f, r * 0.2f}, {0.05f, 0.02f, 0.12f, 0.25f});
    if (!locked) DrawGlow(canvas, {0, 0}, r * 1.7f, Faded(b->ringColour, 0.28f));
    if (levelForm) {
        // A level: a disc in its world's colours with its number.
        // A level not won yet is dimmer, but its number and marks stay clear.
        const WorldColours& c = ColoursOfWorld(map.selectedWorld >= 0 ? map.selectedWorld : map.worldShown);
        const float dim = 0.55f + 0.45f * b->groupAlpha;
        canvas.FillCircle({0, 0}, r * 0.9f, Darker(Mix(c.skyTop, c.far, 0.5f), 1 - dim));
        canvas.FillCircleGradient({0, r * 0.2f}, r * 0.75f, Faded(Lighter(c.skyBottom, 0.2f), 0.7f * dim),
                                  Faded(c.skyBottom, 0));
        DrawFrame(canvas, r, Mix(b->ringColour, {0.5f, 0.5f, 0.6f, 1}, 1 - dim), b->frameAlpha);
        const int filled = std::clamp(b->savedStarCount, 0, 3);
        // Rosy petals, to show on a white ring and on a gold one alike.
        DrawPetals(canvas, r, filled, b->petalColour, {1.0f, 0.6f, 0.74f, 1});
        if (Shown(b->_WorldText)) {
            DrawShadowText(canvas, std::to_string(world_->worldNum + 1), {0, 0}, r * 0.85f, style.text,
                           style.textShadow);
        }
    } else {
        const float grey = locked ? 1.0f : 0.0f;
        canvas.DrawKept(platform::PictureKey(0x3e7b).AddInt(b->worldImage).AddInt(locked).value(), {-r, -r}, {r, r},
                        [&](Canvas& c) { PaintWorldEmblem(c, b->worldImage, r * 0.87f, grey); });
        DrawFrame(canvas, r, locked ? Greyed(b->ringColour, 0.8f) : b->ringColour, b->frameAlpha);
        if (Shown(b->wordldWithFullFlowers) || Shown(b->worldFlowerless)) {
            DrawWreath(canvas, r, Shown(b->wordldWithFullFlowers), b->ringColour, b->petalColour);
        }
    }
    if (locked || m.lockBreak >= 0) DrawLock(canvas, {0, levelForm ? 0 : -r * 0.05f}, r * 0.5f, m.lockBreak);
    if (Shown(b->_Unlocked)) {
        // Open to play: a glint going round the frame.
        const float a = time * 1.4f;
        DrawSparkle(canvas, {std::cos(a) * r * 0.93f, std::sin(a) * r * 0.93f}, r * 0.2f, style.starLight);
    }
    // On the right of the rim, clear of the petals above and the level's flowers below.
    if (Shown(b->_LevelCompleted)) DrawCompletedMark(canvas, {r * 0.9f, -r * 0.3f}, r * 0.26f);
    if (Shown(b->dreamIconObject)) {
        const float a = (90.0f - b->dreamAngle) * platform::kDegToRad;
        DrawDreamMark(canvas, {std::cos(a) * r * 1.25f, std::sin(a) * r * 1.25f}, r * 0.24f, time);
    }
    if (m.burst >= 0) DrawBurst(canvas, r, m.burst, style.gold);
    if (b->unlockParticlesPlaying) DrawBurst(canvas, r, std::fmod(time, 1.0f), style.starLight);
    canvas.PopTransform();
    canvas.PopAlpha();
}

}  // namespace art
