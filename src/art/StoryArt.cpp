#include "art/StoryArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "art/ArtLayers.h"
#include "art/ArtPaint.h"
#include "art/ArtStyle.h"
#include "art/BackgroundArt.h"
#include "art/GirlArt.h"
#include "platform/anim/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiText.h"
#include "progress/NarrativeEndTimer.h"
#include "ui/LocalisationManager.h"
#include "ui/LocalisedText.h"

namespace art {

using platform::kPi;
using platform::Matrix2D;

namespace {

// The words under each picture, in English; the language tables carry them for each language.
constexpr std::array<TextEntry, 5> kIntroWords{{
    {"story.intro.0", "High in the night sky, a girl lies asleep on a cloud."},
    {"story.intro.1", "Flowers grow on her horns, and they open only while she dreams."},
    {"story.intro.2", "Every night, little seeds of colour drift down to her from the stars."},
    {"story.intro.3", "She gathers them into shapes, and every shape becomes a dream."},
    {"story.intro.4", "Help her gather the seeds, until every flower on her horns is in bloom."},
}};
constexpr std::array<TextEntry, 4> kEndWords{{
    {"story.end.0", "The last seed has found its place, and the night grows quiet."},
    {"story.end.1", "Every flower on her horns is open now, shining softly."},
    {"story.end.2", "She smiles in her sleep: her dreams have bloomed into the dawn."},
    {"story.end.3", "Thank you for dreaming with her. Goodnight."},
}};

constexpr float kFade = 0.14f;  // the share of a beat spent fading in, and again fading out

// What the animation shows now: which story, which beat, how far into it.
struct Beat {
    bool ending = false;
    int index = -1;
    float t = 0;
    bool last = false;  // the picture stays after the story's end
};

Beat CurrentBeat(const platform::Animator* story, bool ending) {
    Beat beat;
    beat.ending = ending;
    if (story == nullptr) return beat;
    const std::string& state = story->CurrentStateName();
    const std::string prefix = ending ? "EndBeat" : "Beat";
    if (state.rfind(prefix, 0) == 0) {
        beat.index = std::stoi(state.substr(prefix.size()));
        beat.t = platform::Clamp01(story->CurrentNormalizedTime());
    } else if (state == "End") {
        beat.index = static_cast<int>(ending ? kEndWords.size() : kIntroWords.size()) - 1;
        beat.t = 1;
        beat.last = true;
    }
    return beat;
}

float BeatAlpha(const Beat& beat) {
    const float in = platform::Clamp01(beat.t / kFade);
    // The last picture of a story stays once it is over; the others fade into the next.
    const float out = beat.last ? 1.0f : platform::Clamp01((1 - beat.t) / kFade);
    return std::min(in, out);
}

// The pictures are drawn for a 16:9 view 17.8 world units across; what they tell stands within
// the middle 13, so a narrow window may lose the edges of the sky but never the girl.
constexpr float kPictureCore = 13.0f;
constexpr float kWordsSize = 0.42f;
// Across a view this narrow the words take their full size; a narrower one makes them smaller.
constexpr float kWordsFullWidth = 7.5f;

// The beat's words low in the view, on as many lines as a narrow window needs.
void DrawWords(Canvas& canvas, const std::string& text, const ViewRect& view, const ArtStyle& style) {
    const platform::Font font = LocalisationManager::Current().font();
    const float size = kWordsSize * std::min({1.0f, view.size().y / 10.0f, view.size().x / kWordsFullWidth});
    const auto lines = platform::ui::UiText::WrapLines(
        text, view.size().x * 0.86f, [&](const std::string& line) { return Canvas::MeasureText(line, size, font).x; });
    const float step = size * 1.35f;
    Vec2 at{view.centre().x, view.min.y + view.size().y * 0.09f + step * static_cast<float>(lines.size() - 1)};
    // A soft veil of night behind the words keeps them readable over a pale cloud or a moon.
    float widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, Canvas::MeasureText(line, size, font).x);
    const float rows = static_cast<float>(lines.size());
    const Vec2 veil{widest + size * 1.6f, step * rows + size * 0.6f};
    canvas.FillRoundedRect({at.x, at.y - step * (rows - 1) * 0.5f}, veil, veil.y * 0.5f, Faded(style.skyTop, 0.38f));
    for (const std::string& line : lines) {
        DrawShadowText(canvas, line, at, size, style.text, style.textShadow, font);
        at.y -= step;
    }
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

std::array<Color, 5> FlowerColours(const ArtStyle& style) {
    return {style.seed[0], style.seed[3], style.dress, style.seed[1], style.seed[2]};
}

void DrawGirlAt(Canvas& canvas, Vec2 at, float scale, float time, float smile, float bloom) {
    const std::array<Color, 5> flowers = FlowerColours(ArtStyle::Get());
    canvas.PushTransform(Matrix2D::Translate(at) * Matrix2D::Scale({scale, scale}));
    DrawGirlAsleep(canvas, time, smile, flowers, bloom);
    canvas.PopTransform();
}

CreatureLook Seed(int colour, float radius, bool awake) {
    CreatureLook look;
    look.body = ArtStyle::Get().seed[static_cast<std::size_t>(colour % 4)];
    look.radius = radius;
    look.eyeOpen = awake ? 1.0f : 0.0f;
    look.smile = 0.6f;
    look.shadow = false;
    return look;
}

// A few big twinkles scattered over the picture.
void DrawTwinkles(Canvas& canvas, float time, int count, float spread) {
    const ArtStyle& style = ArtStyle::Get();
    for (int i = 0; i < count; ++i) {
        const float a = static_cast<float>(i) * 2.39996f;  // the golden angle spreads them evenly
        const float r = spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const Vec2 at{std::cos(a) * r * 1.6f, std::sin(a) * r * 0.8f + 1.0f};
        DrawSparkle(canvas, at, 0.1f + 0.08f * Pulse(std::fmod(time * 0.4f + static_cast<float>(i) * 0.37f, 1.0f)),
                    Faded(style.starLight, 0.9f));
    }
}

// A small board beside her: rounded cells, some holding sleeping seeds.
void DrawBoard(Canvas& canvas, Vec2 centre, int rows, int cols, float cell, int filled, float glow, float time) {
    const ArtStyle& style = ArtStyle::Get();
    const Vec2 size{cell * static_cast<float>(cols) + 0.2f, cell * static_cast<float>(rows) + 0.2f};
    canvas.FillRoundedRect(centre, size, 0.3f, style.boardBack);
    int n = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col, ++n) {
            const Vec2 at = centre + Vec2{(static_cast<float>(col) - (static_cast<float>(cols) - 1) * 0.5f) * cell,
                                          (static_cast<float>(row) - (static_cast<float>(rows) - 1) * 0.5f) * cell};
            canvas.FillRoundedRect(at, {cell * 0.9f, cell * 0.9f}, cell * style.cellCorner, style.cellFill);
            if (n >= filled) continue;
            const int colour = (row * 3 + col * 5 + row * col) % 4;
            if (glow > 0) DrawGlow(canvas, at, cell * 0.7f, Faded(style.seed[static_cast<std::size_t>(colour)], glow));
            CreatureLook look = Seed(colour, cell * style.seedRadius, false);
            look.squash = {1, 1 + 0.03f * std::sin(time * 2 + static_cast<float>(n))};
            DrawCreature(canvas, at, look);
        }
    }
}

// The dawn rising behind the last pictures, over the night sky.
void DrawDawn(Canvas& canvas, float amount, float time) {
    if (amount <= 0) return;
    const Color rose{1.0f, 0.72f, 0.66f, 0.75f * amount};
    const Color gold{1.0f, 0.88f, 0.62f, 0.9f * amount};
    FillVerticalGradient(canvas, {-12, -6}, {12, 2}, Faded(rose, 0), rose);
    FillVerticalGradient(canvas, {-12, -6}, {12, -2.5f}, Faded(gold, 0), gold);
    const Vec2 sun{4.6f, -5.0f + 2.0f * amount + 0.05f * std::sin(time)};
    DrawGlow(canvas, sun, 4.0f, Faded(gold, 0.6f));
    canvas.FillCircle(sun, 1.3f, Mix(gold, {1, 1, 1, gold.a}, 0.5f));
}

void DrawIntro(Canvas& canvas, int beat, float t, float time) {
    const ArtStyle& style = ArtStyle::Get();
    switch (beat) {
        case 0:  // asleep on her cloud, high in the night
            DrawTwinkles(canvas, time, 9, 3.6f);
            DrawGirlAt(canvas, {-0.3f, -1.4f}, 1.5f + 0.25f * Smooth(t), time, 0.35f, 0);
            break;
        case 1:  // close to her horn, the flowers opening
            DrawGirlAt(canvas, {-1.4f, -4.2f}, 3.4f, time, 0.5f, Smooth(platform::Clamp01(t * 1.4f - 0.1f)));
            break;
        case 2: {  // seeds drifting down from the stars
            DrawGirlAt(canvas, {-3.6f, -3.0f}, 1.3f, time, 0.45f, 0.2f);
            for (int i = 0; i < 9; ++i) {
                const float u = std::fmod(static_cast<float>(i) * 0.31f + time * 0.09f, 1.0f);
                const Vec2 at{-1.0f + static_cast<float>(i % 5) * 1.5f + 0.4f * std::sin(time * 0.8f + i),
                              4.2f - 7.0f * u};
                DrawSparkle(canvas, at + Vec2{0, 0.45f}, 0.08f, Faded(style.starLight, 0.6f * (1 - u)));
                DrawCreature(canvas, at, Seed(i, 0.28f, u > 0.5f));
            }
            break;
        }
        case 3: {  // gathered into a shape, which lifts away as a dream
            const std::array<Vec2, 4> square{{{-0.45f, -0.9f}, {0.45f, -0.9f}, {-0.45f, 0.0f}, {0.45f, 0.0f}}};
            const float rise = Smooth(platform::Clamp01(t * 1.5f - 0.35f));
            const std::array<Vec2, 5> trace{square[0], square[1], square[3], square[2], square[0]};
            canvas.StrokePolyline(trace, style.lineWidth * 0.6f, Faded(style.seed[1], 0.6f * (1 - rise)));
            for (const Vec2& at : square) {
                DrawGlow(canvas, at, 0.6f, Faded(style.seed[1], 0.4f));
                DrawCreature(canvas, at + Vec2{0, 0.05f * std::sin(time * 3 + at.x)}, Seed(1, 0.36f, true));
            }
            const Vec2 dream{0.2f, 0.9f + 2.2f * rise};
            DrawBubble(canvas, dream, 0.5f + 0.5f * rise, 0.05f * std::sin(time * 2.2f), 0.5f + 0.5f * rise);
            DrawFlower(canvas, dream, 0.45f * rise, 5, Lighter(style.seed[1], 0.3f), style.petalCentre, time * 20);
            DrawGirlAt(canvas, {-4.6f, -3.2f}, 1.1f, time, 0.6f, 0.3f);
            break;
        }
        default:  // beside her, the board waits for the night's seeds
            DrawBoard(canvas, {-2.6f, -0.2f}, 4, 5, 0.95f, 7, 0, time);
            DrawGirlAt(canvas, {3.2f, -2.4f}, 1.6f, time, 0.4f, 0.05f);
            break;
    }
}

void DrawEnding(Canvas& canvas, int beat, float t, float time) {
    const ArtStyle& style = ArtStyle::Get();
    switch (beat) {
        case 0: {  // the last seed drops in; the board glows and rests
            DrawBoard(canvas, {0, 0.3f}, 4, 5, 0.95f, 19, 0.35f * Smooth(platform::Clamp01(t * 2 - 0.6f)), time);
            const float drop = Smooth(platform::Clamp01(t * 2.2f));
            const Vec2 last{1.9f, 4.6f - 2.95f * drop};
            DrawCreature(canvas, last, Seed(2, 0.95f * style.seedRadius, drop < 1));
            break;
        }
        case 1:  // every flower open
            DrawTwinkles(canvas, time, 12, 3.2f);
            DrawGirlAt(canvas, {-1.4f, -4.2f}, 3.4f, time, 0.7f, 1);
            break;
        case 2:  // the dawn comes while she smiles
            DrawDawn(canvas, Smooth(t), time);
            DrawGirlAt(canvas, {-0.3f, -1.8f}, 1.8f, time, 0.5f + 0.5f * Smooth(t), 1);
            break;
        default: {  // goodnight: petals drift in the morning light
            DrawDawn(canvas, 1, time);
            DrawGirlAt(canvas, {0, -1.2f}, 1.3f, time, 1, 1);
            for (int i = 0; i < 10; ++i) {
                const float u = std::fmod(static_cast<float>(i) * 0.23f + time * 0.06f, 1.0f);
                const Vec2 at{-6.0f + static_cast<float>(i) * 1.3f + 0.5f * std::sin(time + i), 4.5f - 8.5f * u};
                DrawFlower(canvas, at, 0.14f, 5, Lighter(style.seed[static_cast<std::size_t>(i % 4)], 0.3f),
                           style.petalCentre, time * 30 + static_cast<float>(i) * 40);
            }
            break;
        }
    }
}

}  // namespace

StoryArt::StoryArt() { sortingLayer = kLayerScenery; }

void StoryArt::Awake() {
    story_ = gameObject()->GetComponent<platform::Animator>();
    ending_ = gameObject()->GetComponent<NarrativeEndTimer>() != nullptr;
}

void StoryArt::Draw(platform::Canvas& canvas) {
    const Beat beat = CurrentBeat(story_, ending_);
    if (beat.index < 0) return;
    const ArtStyle& style = ArtStyle::Get();
    const float time = static_cast<float>(world().clock().time);
    const ViewRect view = CameraView(world());
    canvas.PushWorldSpace();
    canvas.PushAlpha(BeatAlpha(beat));
    // A narrower window sees the pictures' middle whole, smaller.
    const float fit = std::min(1.0f, view.size().x / kPictureCore);
    canvas.PushTransform(Matrix2D::Translate({view.centre().x, view.centre().y + 0.5f * fit}) *
                         Matrix2D::Scale({fit, fit}));
    if (beat.ending) {
        DrawEnding(canvas, beat.index, beat.t, time);
    } else {
        DrawIntro(canvas, beat.index, beat.t, time);
    }
    canvas.PopTransform();
    const TextEntry& words = beat.ending ? kEndWords[static_cast<std::size_t>(beat.index)]
                                         : kIntroWords[static_cast<std::size_t>(beat.index)];
    DrawWords(canvas, Localised(Words{std::string(words.key), std::string(words.english)}), view, style);
    canvas.PopAlpha();
    canvas.PopTransform();
}

}  // namespace art

bool DressStoryScene(platform::World& world) {
    platform::GameObject* story = world.Find("Canvas");
    if (story == nullptr || story->GetComponent<platform::Animator>() == nullptr) return false;
    ArtStyle::Reload();
    auto& render = world.Get<platform::RenderSystem>();
    render.SetSortingLayers(art::SortingLayers());
    render.clearColor = ArtStyle::Get().skyTop;
    if (story->GetComponent<art::BackgroundArt>() == nullptr) {
        story->AddComponent<art::BackgroundArt>();
        story->AddComponent<art::SkyCloudsArt>();
    }
    if (story->GetComponent<art::StoryArt>() == nullptr) story->AddComponent<art::StoryArt>();
    return true;
}
