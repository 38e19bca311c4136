/*
 * Turns an optional JSON text into the board's settings and keeps one copy per world. The first
 * Get triggers Reload, which parses over a set of defaults and stores the result; later calls
 * return the stored copy. A key that is absent keeps its default, while one bad value rejects the
 * whole text.
 */
#include "board/BoardTunables.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/resources/Resources.h"

using platform::Ease;

namespace {

// The size is written out, so it has to grow with the list: too small does not compile, too large
// leaves entries with an empty name.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kEases{{
    {"Linear", Ease::Linear},           {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},         {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},         {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},   {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},       {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},         {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},   {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},         {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},           {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},     {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},         {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},           {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},     {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},   {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},       {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

// Each game reads its own data folder's file.
const platform::WorldLocal<BoardTunables> gCurrent;
// Kept apart from the settings, because defaults in force look the same as settings not read yet.
const platform::WorldLocal<bool> gLoaded;

BoardTunables& Current() { return gCurrent.get(); }
bool& Loaded() { return gLoaded.get(); }

// An absent key counts as success and leaves `out` as it was; false is returned only for a value
// that is not a number or lies below `lo`.
bool ReadFloat(const nlohmann::json& doc, const char* key, float& out, float lo, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number() || it->get<double>() < lo) {
        error = std::string("\"") + key + "\" must be a number of at least " + std::to_string(lo);
        return false;
    }
    out = it->get<float>();
    return true;
}

// Follows the same rule as ReadFloat: absent is fine, but a value that is not a string or not in
// kEases is an error.
bool ReadEase(const nlohmann::json& doc, const char* key, Ease& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    std::optional<Ease> ease = it->is_string() ? BoardTunables::EaseByName(it->get<std::string>()) : std::nullopt;
    if (!ease) {
        error = std::string("\"") + key + "\" is not an ease name (\"OutQuad\", \"InOutSine\"...)";
        return false;
    }
    out = *ease;
    return true;
}

}  // namespace

// The match is exact, so "outquad" finds nothing while "OutQuad" does.
std::optional<Ease> BoardTunables::EaseByName(std::string_view name) {
    for (const auto& [text, ease] : kEases) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

bool BoardTunables::Parse(std::string_view text, BoardTunables& into, std::string& error) {
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // check catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "is not a JSON object";
        return false;
    }
    // The work is done on a copy, so a failure halfway leaves `into` untouched.
    BoardTunables read = into;
    // This setting is an int, so it passes through a float to share ReadFloat; the cast back drops
    // the fraction, and 50.9 becomes 50.
    float chance = static_cast<float>(read.colourRandomChanceOnLastObjective);
    // The chain stops at the first failure, so `error` names the first bad key in this order.
    if (!ReadEase(doc, "xDropTweenType", read.xDropTweenType, error) ||
        !ReadEase(doc, "xSlideTweenType", read.xSlideTweenType, error) ||
        !ReadFloat(doc, "tweenDuration", read.tweenDuration, 0, error) ||
        !ReadFloat(doc, "slideTweenDuration", read.slideTweenDuration, 0, error) ||
        !ReadFloat(doc, "snapTime", read.snapTime, 0, error) ||
        !ReadFloat(doc, "colourRandomChanceOnLastObjective", chance, 0, error) ||
        !ReadFloat(doc, "spiritSpeed", read.spiritSpeed, 0, error) ||
        !ReadFloat(doc, "spiritLifetime", read.spiritLifetime, 0, error) ||
        !ReadFloat(doc, "cellSize", read.cellSize, 0, error) ||
        !ReadFloat(doc, "cellSpacing", read.cellSpacing, 0, error)) {
        return false;
    }
    read.colourRandomChanceOnLastObjective = static_cast<int>(chance);
    if (auto it = doc.find("introRandom"); it != doc.end()) {
        if (!it->is_boolean()) {
            error = "\"introRandom\" must be true or false";
            return false;
        }
        read.introRandom = it->get<bool>();
    }
    into = read;
    return true;
}

void BoardTunables::Reload() {
    BoardTunables fresh;
    if (std::optional<std::string> text = platform::Resources::LoadText("scenes/board")) {
        std::string error;
        if (!Parse(*text, fresh, error)) {
            platform::Log::Error("Board settings \"scenes/board\": " + error + "; the defaults are used");
        }
    }
    Current() = fresh;
    // Set even when the file was absent or malformed, so Get does not load and report it again on
    // each call.
    Loaded() = true;
}

const BoardTunables& BoardTunables::Get() {
    if (!Loaded()) Reload();
    return Current();
}
