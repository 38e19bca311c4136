/*
 * Turns the map's settings text into a MapTunables value, checking the shape and range of what it
 * reads. Load fetches the text and hands it to Parse, which runs one reader per key on a working
 * copy and commits the copy only if all of them succeed. The readers share one convention: an
 * absent key is a success that leaves the default, and a bad value sets error and returns false.
 */
#include "scenes/MapTunables.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace {

using nlohmann::json;

bool ReadNumber(const json& doc, const char* key, float& out, std::string& error) {
    const auto it = doc.find(key);
    if (it == doc.end()) return true;
    // The type is tested before the value is read, since get would throw on a string. 0 passes and
    // -1 is refused.
    if (!it->is_number() || it->get<float>() < 0) {
        error = std::string("\"") + key + "\" must be a number of 0 or more";
        return false;
    }
    out = it->get<float>();
    return true;
}

bool ReadPoint(const json& doc, const char* key, platform::Vec3& out, std::string& error) {
    const auto it = doc.find(key);
    if (it == doc.end()) return true;
    // Negative coordinates are allowed, unlike in ReadNumber: [-7.4, 3.9] becomes (-7.4, 3.9, 0).
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        error = std::string("\"") + key + "\" must be [x, y]";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), 0};
    return true;
}

// Alpha is required: [1, 0.5, 0] is refused and [1, 0.5, 0, 1] accepted. out is written only after
// all four parts pass, so a refused colour leaves it as it was. The error text is left to the
// caller, which knows the key.
bool ToColour(const json& value, platform::Color& out) {
    if (!value.is_array() || value.size() != 4) return false;
    for (const json& part : value) {
        if (!part.is_number() || part.get<float>() < 0 || part.get<float>() > 1) return false;
    }
    out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
    return true;
}

bool ReadWorlds(const json& doc, MapTunables& t, std::string& error) {
    const auto it = doc.find("worlds");
    if (it == doc.end()) return true;
    // The list is all or nothing in length, because a world is known by its position; a world that
    // needs no changes is written as {}.
    if (!it->is_array() || it->size() != t.worlds.size()) {
        error = "\"worlds\" must list the eight worlds";
        return false;
    }
    for (std::size_t n = 0; n < t.worlds.size(); ++n) {
        const json& w = (*it)[n];
        MapTunables::WorldLook& look = t.worlds[n];
        // The order matters: is_object guards the key lookups, and contains guards the const
        // operator[], which must not be used for a missing key.
        const bool ok = w.is_object() && (!w.contains("ring") || ToColour(w["ring"], look.ring)) &&
                        (!w.contains("petals") || ToColour(w["petals"], look.petals)) &&
                        (!w.contains("snow") || w["snow"].is_boolean());
        if (!ok) {
            error = "world " + std::to_string(n) +
                    ": \"ring\" and \"petals\" are [r, g, b, a] from 0 to 1, "
                    "\"snow\" true or false";
            return false;
        }
        // By now "snow" is absent or a boolean, so value() cannot throw over its type.
        look.snow = w.value("snow", look.snow);
    }
    return true;
}

bool ReadArrowColours(const json& doc, MapTunables& t, std::string& error) {
    const auto it = doc.find("arrowColours");
    if (it == doc.end()) return true;
    bool ok = it->is_array() && it->size() == t.arrowColours.size();
    // ok is tested before the element is read, so a value that is no array or has the wrong length
    // is never indexed.
    for (std::size_t i = 0; ok && i < t.arrowColours.size(); ++i) ok = ToColour((*it)[i], t.arrowColours[i]);
    if (!ok) error = "\"arrowColours\" must hold three colours [r, g, b, a] (started, won, failed)";
    return ok;
}

}  // namespace

bool MapTunables::Parse(std::string_view text, MapTunables& into, std::string& error) {
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // The readers may have changed some fields before a later one fails. Working on a copy keeps
    // into untouched in that case.
    MapTunables t = into;
    // The chain stops at the first failure, so error describes the first bad key in this order.
    const bool ok = ReadPoint(doc, "centre", t.centre, error) &&
                    ReadNumber(doc, "circleRadius", t.circleRadius, error) &&
                    ReadNumber(doc, "buttonRadius", t.buttonRadius, error) &&
                    ReadPoint(doc, "backButtonPosition", t.backButtonPosition, error) &&
                    ReadNumber(doc, "backButtonRadius", t.backButtonRadius, error) &&
                    ReadPoint(doc, "guidePosition", t.guidePosition, error) &&
                    ReadNumber(doc, "planetToLevelWaitingTime", t.planetToLevelWaitingTime, error) &&
                    ReadNumber(doc, "timeFromLevelToWorld", t.timeFromLevelToWorld, error) &&
                    ReadNumber(doc, "ringRotationSpeed", t.ringRotationSpeed, error) &&
                    ReadArrowColours(doc, t, error) && ReadWorlds(doc, t, error);
    if (!ok) return false;
    into = t;
    return true;
}

MapTunables MapTunables::Load() {
    MapTunables t;
    const auto text = platform::Resources::LoadText("scenes/map");
    // A missing file gives the defaults without a log line; a faulty one is reported below, and t
    // still holds the defaults because Parse did not commit.
    if (!text) return t;
    std::string error;
    if (!Parse(*text, t, error)) platform::Log::Warning("scenes/map: " + error + "; the map uses its default settings");
    return t;
}
