/*
 * Records a played game as script text and reads back the start that such a text describes.
 * ReplayRecorder gets pointer samples through a connection to the PointerSystem and keys and pads
 * through Heard; both end in Add, which groups the lines under the frame they happened in. Text
 * puts the start's level, seed and window size in front of those lines as comments, in the form
 * ReadReplayStart looks for. KeepRecentReplay stores a finished text as the newest of a numbered
 * row of files.
 */
#include "app/Replay.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/Script.h"
#include "app/WindowFrontEnd.h"
#include "input/ControllerIcons.h"
#include "platform/input/PointerSystem.h"
#include "platform/input/SdlControls.h"
#include "platform/scene/World.h"

namespace tamo {
namespace {

// Text writes these prefixes and ReadReplayStart matches them, so both sides change together. The
// closing space belongs to the prefix: what follows it is the value.
constexpr std::string_view kLevel = "# level ";
constexpr std::string_view kSeed = "# seed ";
constexpr std::string_view kWindow = "# window ";

// Floats written so that reading them back gives the same float.
std::string Exact(float v) {
    // Nine significant digits tell any two floats apart: 0.1f is written 0.100000001.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

// The kind of the pad at SDL's device index, as the game's button pictures tell pads apart.
PadKind KindOfPad(int deviceIndex) {
    const char* name = SDL_GameControllerNameForIndex(deviceIndex);
    const auto deviceClass = platform::GamepadClass(SDL_GameControllerTypeForIndex(deviceIndex));
    switch (ControllerIcons::Classify(deviceClass, name != nullptr ? name : "", ControllerIcons::Any)) {
        case ControllerIcons::Xbox: return PadKind::Xbox;
        case ControllerIcons::Playstation: return PadKind::PlayStation;
        case ControllerIcons::Switch: return PadKind::Switch;
        default: return PadKind::Generic;
    }
}

// "input stick left x 0.5": a stick's axis as the game reads it; none for the triggers.
std::optional<std::string> StickLine(const SDL_ControllerAxisEvent& motion) {
    const auto control = platform::PadAxisControl(motion.axis, motion.value);
    if (!control) return std::nullopt;
    const std::string& name = control->first;  // "leftStick/x"
    // For "leftStick/x" the find gives 4: the first 4 characters are "left", and skipping the 6 of
    // "Stick/" leaves "x".
    const auto stick = name.find("Stick/");
    if (stick == std::string::npos) return std::nullopt;
    // A centred y reads as -0 once turned upwards; it is written 0.
    return "input stick " + name.substr(0, stick) + " " + name.substr(stick + 6) + " " + Exact(control->second + 0.0f);
}

}  // namespace

std::variant<ReplayStart, std::string> ReadReplayStart(std::string_view text) {
    ReplayStart start;
    bool seed = false;
    std::size_t at = 0;
    // Only the comment lines before the first script line describe the start.
    while (at < text.size() && text[at] == '#') {
        // A last line without a newline ends at the text's size; `at` then lies one past it and
        // the loop stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.starts_with(kLevel)) start.level = std::string(line.substr(kLevel.size()));
        if (line.starts_with(kSeed)) {
            const std::string_view n = line.substr(kSeed.size());
            // A number that cannot be read leaves `seed` false, so the check at the end refuses
            // the replay. If a line is repeated, the later one counts.
            seed = std::from_chars(n.data(), n.data() + n.size(), start.seed).ec == std::errc();
        }
        if (line.starts_with(kWindow)) {
            if (auto fault = ParseWindowSize(std::string(line.substr(kWindow.size())), start.width, start.height);
                !fault.empty())
                return "the replay's window size " + fault;
        }
    }
    if (start.level.empty() || !seed || start.width == 0)
        return std::string("a replay starts with comment lines '# level W_L', '# seed N' and '# window WxH'");
    return start;
}

// The callback holds `this`, so the recorder must stay in place while pointer_ keeps the
// connection.
ReplayRecorder::ReplayRecorder(platform::World& world, ReplayStart start) : world_(world), start_(std::move(start)) {
    pointer_ = world_.Get<platform::PointerSystem>().fed.Connect([this](const platform::PointerSample& s) {
        Add("input pointer " + Exact(s.position.x) + " " + Exact(s.position.y) + (s.down ? " down " : " up ") +
            std::to_string(s.pointerId) + (s.isTouch ? " touch" : " mouse"));
    });
}

void ReplayRecorder::Add(const std::string& line) {
    const long frame = world_.clock().frameCount;
    // One "at" line serves every input of its frame: two events in frame 120 give "at 120" once,
    // then their two lines.
    if (frame != lastFrame_) lines_ += "at " + std::to_string(frame) + "\n";
    lastFrame_ = frame;
    lines_ += line + "\n";
}

void ReplayRecorder::Heard(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key's repeats are the keyboard's, not the player's.
            if (event.key.repeat != 0) return;
            Add(std::string("input key ") + (event.type == SDL_KEYDOWN ? "down " : "up ") +
                SDL_GetKeyName(event.key.keysym.sym));
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which != pad_) return;
            Add(std::string("input pad ") + (event.type == SDL_CONTROLLERBUTTONDOWN ? "down " : "up ") +
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.which != pad_) return;
            if (auto line = StickLine(event.caxis)) Add(*line);
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL tells of a pad twice at start-up; a second pad plays no part in the replay.
            if (pad_ >= 0) return;
            // For an added pad `which` is a device index, but the button, axis and removal events
            // carry an instance id, so the id is what pad_ keeps. KindOfPad below still needs the
            // index.
            pad_ = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
            Add(std::string("input connect pad ") + PadKindName(KindOfPad(event.cdevice.which)));
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (event.cdevice.which != pad_) return;
            // With pad_ below zero again, the next pad to be added is taken up and recorded.
            pad_ = -1;
            Add("input disconnect pad");
            return;
        default: return;
    }
}

// The opening line matches none of the prefixes, so ReadReplayStart passes over it. The closing
// "at" marks the frame the recording ended in, even if the last input came earlier.
std::string ReplayRecorder::Text(long endFrame) const {
    return "# a recorded game: play it with tamo --replay FILE (add --headless to play it without a window)\n" +
           std::string(kLevel) + start_.level + "\n" + std::string(kSeed) + std::to_string(start_.seed) + "\n" +
           std::string(kWindow) + std::to_string(start_.width) + "x" + std::to_string(start_.height) + "\n" + lines_ +
           "at " + std::to_string(endFrame) + "\n";
}

bool KeepRecentReplay(const std::filesystem::path& folder, const std::string& text, int keep) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto name = [&folder](int n) { return folder / ("game-" + std::to_string(n) + ".txt"); };
    std::filesystem::remove(name(keep), error);
    // Counts down so that each name is free before a file moves into it: with keep 3, game-3 is
    // removed, 2 becomes 3, 1 becomes 2, and the new text is game-1. Missing numbers are skipped.
    for (int n = keep - 1; n >= 1; --n) {
        if (std::filesystem::exists(name(n), error)) std::filesystem::rename(name(n), name(n + 1), error);
    }
    // Errors in the steps above are not reported; a folder that could not be made shows here, as a
    // file that does not open, and gives false.
    std::ofstream out(name(1), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace tamo
