/*
 * Builds a SoundCatalogue from parsed JSON, leaving every clip unset. Most fields of an entry have
 * defaults, while the lists, the single recipe names and each effect's id must be present. One try
 * block spans the whole reading, so a JSON error anywhere gives the reason and no catalogue, never
 * a half-filled one.
 */
#include "audio/SoundCatalogue.h"

namespace audio {
namespace {
using nlohmann::json;

// A default stands in only for an absent key: a value of the wrong type still throws, and Parse
// catches it.
TrackEntry ReadTrack(const json& j) {
    TrackEntry entry;
    entry.name = j.value("name", "");
    entry.recipe = j.value("recipe", "");
    entry.volume = j.value("volume", 0.5f);
    entry.pitch = j.value("pitch", 1.0f);
    entry.loop = j.value("loop", true);
    entry.fadeTime = j.value("fadeTime", 0.5f);
    entry.returnFadeTime = j.value("returnFadeTime", 0.5f);
    entry.preload = j.value("preload", false);
    return entry;
}
}  // namespace

std::optional<SoundCatalogue> SoundCatalogue::Parse(const json& doc, std::string& error) {
    try {
        SoundCatalogue catalogue;
        // Effects are listed by id; ids nobody plays may be left out and stay silent.
        for (const json& e : doc.at("effects")) {
            const std::size_t id = e.at("id").get<std::size_t>();
            // Ids may come in any order and leave gaps: id 5 after id 2 grows the list to six,
            // with 3 and 4 left as default entries. A repeated id overwrites the earlier entry.
            if (id >= catalogue.effects.size()) catalogue.effects.resize(id + 1);
            SfxEntry& entry = catalogue.effects[id];
            entry.name = e.value("name", "");
            entry.recipe = e.value("recipe", "");
            entry.volume = e.value("volume", 0.5f);
            const auto pitch = e.value("pitch", std::vector<float>{1.0f, 1.0f});
            entry.pitchLowest = pitch.at(0);
            entry.pitchHighest = pitch.at(1);
        }
        // Tracks carry no id: their place in the list is the id, so inserting one shifts all those
        // after it.
        for (const json& m : doc.at("music")) catalogue.music.push_back(ReadTrack(m));
        for (const json& a : doc.at("ambience")) catalogue.ambience.push_back(ReadTrack(a));
        catalogue.worldMusic = doc.at("worldMusic").get<std::vector<std::string>>();
        catalogue.pops = doc.at("pops").get<std::vector<std::string>>();
        catalogue.splats = doc.at("splats").get<std::vector<std::string>>();
        catalogue.voices = doc.at("voices").get<std::vector<std::string>>();
        catalogue.splat = doc.at("splat").get<std::string>();
        catalogue.binauralLeft = doc.at("binaural").at("left").get<std::string>();
        catalogue.binauralRight = doc.at("binaural").at("right").get<std::string>();
        catalogue.startSound = doc.at("startSound").get<std::string>();
        return catalogue;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace audio
