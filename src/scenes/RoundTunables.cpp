/*
 * Reads round settings from JSON in layers: a key that is absent leaves its target alone, so a
 * default or a value from an earlier file shows through. Parse works on a copy and hands it over
 * only when the whole document passes. Reload passes one settings object through both files and
 * publishes it at the end, while Get triggers that load on a world's first request. Keys that are
 * not looked up here are ignored.
 */
#include "scenes/RoundTunables.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/WorldLocal.h"
#include "platform/resources/Resources.h"

namespace {

// Each game reads its own data folder's file.
const platform::WorldLocal<RoundTunables> gCurrent;
// Kept apart from the settings because a finished load may leave plain defaults, which look the
// same as never having loaded.
const platform::WorldLocal<bool> gLoaded;

RoundTunables& Current() { return gCurrent.get(); }
bool& Loaded() { return gLoaded.get(); }

// The readers share one contract: true means read or absent, and false means present but unusable,
// with `error` filled in and `out` unchanged.
bool ReadFloat(const nlohmann::json& doc, const char* key, float& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_number()) {
        error = std::string("\"") + key + "\" must be a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

// Both bounds are inclusive, and the number must be written as an integer. For "launchers" (1 to
// 16), 16 is accepted, while 17 and 4.0 are refused.
bool ReadCount(const nlohmann::json& doc, const char* key, int& out, int lo, int hi, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    // The type test has to come first, since get<int>() throws on a string or an object.
    if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi) {
        error = std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " +
                std::to_string(hi);
        return false;
    }
    out = it->get<int>();
    return true;
}

bool ReadPoint(const nlohmann::json& doc, const char* key, platform::Vec3& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    // The size is tested before an element is read, because indexing a const JSON array past its
    // end is undefined.
    if (!it->is_array() || it->size() < 2 || it->size() > 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        (it->size() == 3 && !(*it)[2].is_number())) {
        error = std::string("\"") + key + "\" must be a point [x, y] or [x, y, z]";
        return false;
    }
    // A point is replaced whole, not merged: [1, 2] gives z = 0 whatever z stood there before. A
    // "cameraPosition" meant to keep z = -10 has to spell it out.
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), it->size() == 3 ? (*it)[2].get<float>() : 0.0f};
    return true;
}

bool ReadPlacement(const nlohmann::json& doc, const char* key, RoundPlacement& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + key + "\" must be an object";
        return false;
    }
    const nlohmann::json& p = *it;
    // Starts from the current placement, so {"cameraSize": 7} changes the size and keeps the other
    // places. Being a copy, it also keeps a half-read placement out of `out`.
    RoundPlacement read = out;
    // The chain stops at the first failure, so `error` describes the first bad key in this order,
    // not in the file's.
    const bool ok = ReadFloat(p, "cameraSize", read.cameraSize, error) &&
                    ReadPoint(p, "cameraPosition", read.cameraPosition, error) &&
                    ReadPoint(p, "boardCentre", read.boardCentre, error) &&
                    ReadPoint(p, "girlPosition", read.girlPosition, error) &&
                    ReadPoint(p, "handPosition", read.handPosition, error) &&
                    ReadPoint(p, "handQueueStart", read.handQueueStart, error) &&
                    ReadPoint(p, "statuesOrigin", read.statuesOrigin, error) &&
                    ReadFloat(p, "statueSpacing", read.statueSpacing, error) &&
                    ReadPoint(p, "swipeCounterPosition", read.swipeCounterPosition, error) &&
                    ReadPoint(p, "targetShapePosition", read.targetShapePosition, error) &&
                    ReadPoint(p, "nextColourPosition", read.nextColourPosition, error);
    if (!ok) {
        // Puts the outer key in front, because "cameraSize" also exists at the top level: the
        // message becomes portrait: "cameraSize" must be a number.
        error = std::string(key) + ": " + error;
        return false;
    }
    // ReadFloat checks only the type, so the range is checked here, on the merged value.
    if (!(read.cameraSize > 0)) {
        error = std::string(key) + ": \"cameraSize\" must be above 0";
        return false;
    }
    out = read;
    return true;
}

}  // namespace

// The values are matched to RoundPlacement's fields by position. Many neighbours are Vec3, so a
// swapped pair or a reordered struct would still compile and put parts in the wrong places.
RoundPlacement RoundTunables::Landscape() const {
    return {cameraSize,    cameraPosition, boardCentre,          girlPosition,        handPosition,      handQueueStart,
            statuesOrigin, statueSpacing,  swipeCounterPosition, targetShapePosition, nextColourPosition};
}

// `into` is both the starting point and the result. On failure it is left as it was and `error`
// tells why.
bool RoundTunables::Parse(std::string_view text, RoundTunables& into, std::string& error) {
    // The last argument turns exceptions off: malformed text gives a discarded value instead. An
    // array or a bare number parses, but is refused too, as keys can be found only in an object.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    RoundTunables t = into;
    // A new setting needs a line here as well as its field and default. Without it the key in the
    // file has no effect and no error is given.
    const bool ok =
        ReadFloat(doc, "cameraSize", t.cameraSize, error) && ReadPoint(doc, "boardCentre", t.boardCentre, error) &&
        ReadPoint(doc, "girlPosition", t.girlPosition, error) &&
        ReadPoint(doc, "handPosition", t.handPosition, error) &&
        ReadPoint(doc, "handQueueStart", t.handQueueStart, error) &&
        ReadPoint(doc, "cameraPosition", t.cameraPosition, error) &&
        ReadPoint(doc, "statuesOrigin", t.statuesOrigin, error) &&
        ReadFloat(doc, "statueSpacing", t.statueSpacing, error) &&
        ReadPoint(doc, "spiritPoint", t.spiritPoint, error) && ReadFloat(doc, "spiritRadius", t.spiritRadius, error) &&
        ReadPoint(doc, "flowerCompletePoint", t.flowerCompletePoint, error) &&
        ReadPoint(doc, "flowerCountingPoint", t.flowerCountingPoint, error) &&
        ReadPoint(doc, "mapGirlPosition", t.mapGirlPosition, error) &&
        ReadPoint(doc, "tapAreaPoint", t.tapAreaPoint, error) &&
        ReadFloat(doc, "tapAreaRadius", t.tapAreaRadius, error) && ReadPoint(doc, "hornPoint", t.hornPoint, error) &&
        ReadPoint(doc, "starHandPoint", t.starHandPoint, error) &&
        ReadPoint(doc, "starPlaceFirst", t.starPlaceFirst, error) &&
        ReadPoint(doc, "starPlaceStep", t.starPlaceStep, error) && ReadFloat(doc, "hornLength", t.hornLength, error) &&
        ReadFloat(doc, "hornHeight", t.hornHeight, error) && ReadFloat(doc, "hornBend", t.hornBend, error) &&
        ReadPoint(doc, "swipeCounterPosition", t.swipeCounterPosition, error) &&
        ReadPoint(doc, "targetShapePosition", t.targetShapePosition, error) &&
        ReadFloat(doc, "shapeMarkStep", t.shapeMarkStep, error) &&
        ReadPoint(doc, "nextColourPosition", t.nextColourPosition, error) &&
        ReadPoint(doc, "winPanelPosition", t.winPanelPosition, error) &&
        ReadFloat(doc, "strengthOfThrow", t.strengthOfThrow, error) &&
        ReadFloat(doc, "strengthToApply", t.strengthToApply, error) &&
        ReadCount(doc, "launchers", t.launchers, 1, 16, error) &&
        ReadFloat(doc, "launcherMass", t.launcherMass, error) && ReadFloat(doc, "minusYDif", t.minusYDif, error) &&
        ReadFloat(doc, "steeringCeiling", t.steeringCeiling, error) &&
        ReadFloat(doc, "lerpToLerp", t.lerpToLerp, error) && ReadFloat(doc, "otherSpeed", t.otherSpeed, error) &&
        ReadCount(doc, "hornFlowers", t.hornFlowers, 0, 200, error) &&
        ReadCount(doc, "flowerFalls", t.flowerFalls, 0, 100, error) &&
        ReadCount(doc, "flowerStars", t.flowerStars, 0, 10, error) && ReadFloat(doc, "fallDelay", t.fallDelay, error) &&
        ReadPlacement(doc, "portrait", t.portrait, error);
    if (!ok) return false;
    // Tested after merging, so it covers a mass that came in with `into` as well as one read from
    // this text.
    if (t.launcherMass <= 0) {
        error = "\"launcherMass\" must be above 0";
        return false;
    }
    into = t;
    return true;
}

void RoundTunables::Reload() {
    // Resetting first means the early return below leaves defaults, not the settings of an earlier
    // load.
    Current() = RoundTunables{};
    // Set before the files are read, so a malformed one is reported once per load and not again at
    // each Get.
    Loaded() = true;
    // Shared by both files and published only at the end. If the layout sets cameraSize to 6 and
    // the round file is then malformed, the size stays at the default 5.
    RoundTunables parsed;
    // The later file wins on a shared key: launchers 3 in the layout and 5 in the round file gives
    // 5.
    for (const char* file : {"scenes/layout", "scenes/round"}) {
        const auto text = platform::Resources::LoadText(file);
        if (!text) continue;
        std::string error;
        if (!Parse(*text, parsed, error)) {
            platform::Log::Warning(std::string(file) + ": " + error + "; the round uses its default settings");
            return;
        }
    }
    Current() = parsed;
}

// Returns the stored object itself, which Reload overwrites in place, so a reference that is kept
// sees the new values.
const RoundTunables& RoundTunables::Get() {
    if (!Loaded()) Reload();
    return Current();
}
