/*
 * Loads a language's keys and words from its JSON file, puts them in use as a whole and hands out
 * words by key. A new table is read and checked before the old one is touched, so a failed change
 * leaves the words, the language number and the version alone. Listeners are told last, and the
 * first lookup loads the starting language if no change was tried before it.
 */
#include "ui/LocalisationManager.h"

#include <nlohmann/json.hpp>

#include <set>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

std::variant<LocalisationManager::Table, std::string> LocalisationManager::ParseTable(std::string_view json) {
    // The false argument makes bad JSON come back as a discarded value instead of an exception.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return std::string("it is not valid JSON");
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array())
        return std::string("it has no \"items\" array");
    Table table;
    std::set<std::string, std::less<>> seen;
    for (const nlohmann::json& item : root["items"]) {
        // Every earlier item is in the table by now, so its size plus one is this item's place
        // counted from 1: with two read, a bad third one is "item 3".
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
            !item["value"].is_string())
            return "item " + std::to_string(table.size() + 1) + " is not a {\"key\",\"value\"} pair of texts";
        std::string key = item["key"].get<std::string>();
        if (!seen.insert(key).second) return "the key '" + key + "' comes twice";
        table.emplace_back(std::move(key), item["value"].get<std::string>());
    }
    return table;
}

int LocalisationManager::IndexOf(std::string_view code) {
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (kCodes[i] == code) return static_cast<int>(i);
    return -1;
}

std::string LocalisationManager::ResourcePath(int language) {
    return "lang/" + std::string(kCodes[static_cast<std::size_t>(language)]);
}

bool LocalisationManager::ChangeLanguage(int language) {
    // Set before the load, so an unreadable file is not tried again for every text, and a listener
    // that calls Text during the change does not start another load.
    triedFirst_ = true;
    if (language < 0 || language >= static_cast<int>(kCodes.size())) {
        platform::Log::Error("There is no language number " + std::to_string(language) +
                             "; the texts stay as they are");
        return false;
    }
    // English is the current number before any table has been read, so at version 0 a request for
    // it must still load the file.
    if (language == language_ && version_ > 0) return true;
    const std::string path = ResourcePath(language);
    const std::optional<std::string> text = platform::Resources::LoadText(path);
    std::variant<Table, std::string> parsed = text ? ParseTable(*text) : std::string("it cannot be read");
    if (auto* fault = std::get_if<std::string>(&parsed)) {
        platform::Log::Error("The language file " + path + ".json cannot be used (" + *fault +
                             "); the texts stay in '" + std::string(code()) + "'");
        return false;
    }
    table_.clear();
    for (auto& [key, value] : std::get<Table>(parsed)) table_.emplace(std::move(key), std::move(value));
    language_ = language;
    ++version_;
    UpdateTextMeth.Invoke(language_);
    return true;
}

std::string LocalisationManager::Text(std::string_view key, std::string_view english) {
    // The first text asked for brings in the English table (a game that never chose a language).
    if (!triedFirst_) ChangeLanguage(language_);
    if (auto it = table_.find(key); it != table_.end()) return it->second;
    return std::string(english);
}

std::string Localised(std::string_view key, std::string_view english) {
    return LocalisationManager::Current().Text(key, english);
}

std::string FillIn(std::string text, const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        // Searching on from behind the inserted text keeps an argument that holds its own mark,
        // such as "{0}", from being replaced without end.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arguments[i].size()))
            text.replace(at, mark.size(), arguments[i]);
    }
    return text;
}
