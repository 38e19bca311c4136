#pragma once
// The two story scenes, made from code:
//   "Intro-Narrative", the game's first scene: the game-control object and the loading service
//     (both kept for the whole run), the story's "Canvas" with its animation and timer, and the
//     first-start language panel (toggles "LanguageToggle_<code>", button "LanguageContinue").
//   "End-Narrative": the ending story's "Canvas" with its animation and timer.
// Each beat of a story is a state of its animation ("Beat0".., "EndBeat0"..); the art draws the
// beat's picture and words from it.
#include <array>
#include <string_view>

namespace platform {
class World;
}

// The language of each toggle of the panel, by language number, in its own words and script.
inline constexpr std::array<std::string_view, 6> kLanguageNames{"English", "中文",    "Italiano",
                                                                "Español", "Deutsch", "Português"};

// The story's text keys of a beat: "story.intro.<beat>" / "story.end.<beat>".
inline constexpr int kIntroBeats = 5;
inline constexpr int kEndBeats = 4;

void BuildIntroNarrative(platform::World& world);
void BuildEndNarrative(platform::World& world);
