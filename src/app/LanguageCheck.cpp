/*
 * Loads each language's table and compares it with English's, writing one line per fault.
 * RunLanguageCheck reads and parses all the tables first and measures them in a second pass,
 * because English must be loaded before anything can be compared with it. A table that cannot be
 * read or parsed is reported in the first pass and left out of the second. Both passes report
 * through one lambda, which also clears the flag that decides the exit status.
 */
#include "app/LanguageCheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/ui/UiText.h"
#include "ui/LocalisationManager.h"

namespace tamo {

namespace {

// None means the file could not be opened; an empty file gives an empty string, which goes on to
// the parser.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Pads to at least four hex digits: 0xE9 gives U+00E9, 0x1F600 gives U+1F600.
std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The first character of `text` the face cannot draw, if there is one (spaces need no glyph).
std::optional<char32_t> Undrawable(const std::string& text, platform::Font font) {
    // The loop has no step of its own: NextCodePoint moves `at` past the character it returns.
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = platform::ui::cjk::NextCodePoint(text, at);
        if (c == U' ' || c == U'\n') continue;
        if (!platform::FontLibrary::Shared().HasGlyph(font, c)) return c;
    }
    return std::nullopt;
}

// The faults of one table measured against English's keys.
std::vector<std::string> TableFaults(const LocalisationManager::Table& table, const LocalisationManager::Table& english,
                                     platform::Font font) {
    std::vector<std::string> faults;
    std::map<std::string, const std::string*> values;
    for (const auto& [key, value] : table) values[key] = &value;
    for (const auto& [key, value] : english)
        if (!values.contains(key)) faults.push_back("key '" + key + "': missing (English has it)");
    std::map<std::string, bool> englishKeys;
    for (const auto& [key, value] : english) englishKeys[key] = true;
    // A key unknown to English still has its value checked, so one entry can give two faults. An
    // undrawable value is named by its first such character only.
    for (const auto& [key, value] : table) {
        if (!englishKeys.contains(key)) faults.push_back("key '" + key + "': not a key of English");
        if (value.empty()) {
            faults.push_back("key '" + key + "': empty value");
        } else if (auto c = Undrawable(value, font)) {
            faults.push_back("key '" + key + "': the character " + CodePointName(*c) + " cannot be drawn by its font");
        }
    }
    return faults;
}

}  // namespace

int RunLanguageCheck(const std::string& dataDir, std::ostream& out) {
    std::map<int, LocalisationManager::Table> tables;
    bool sound = true;
    const auto fault = [&](const std::string& file, const std::string& what) {
        out << file << ": " << what << "\n";
        sound = false;
    };
    for (int language = 0; language < static_cast<int>(LocalisationManager::kCodes.size()); ++language) {
        const std::filesystem::path file =
            std::filesystem::path(dataDir) / (LocalisationManager::ResourcePath(language) + ".json");
        const std::optional<std::string> text = ReadWhole(file);
        if (!text) {
            fault(file.string(), "cannot be read");
            continue;
        }
        auto parsed = LocalisationManager::ParseTable(*text);
        if (auto* what = std::get_if<std::string>(&parsed)) {
            fault(file.string(), *what);
            continue;
        }
        tables[language] = std::move(std::get<LocalisationManager::Table>(parsed));
    }
    // Without English there is nothing to measure against; the first pass has already reported why
    // it is absent.
    if (!tables.contains(LocalisationManager::kEnglish)) return 1;
    for (const auto& [language, table] : tables) {
        const std::filesystem::path file =
            std::filesystem::path(dataDir) / (LocalisationManager::ResourcePath(language) + ".json");
        // English is measured against itself too, which can only turn up empty or undrawable
        // values.
        for (const std::string& what :
             TableFaults(table, tables[LocalisationManager::kEnglish], LocalisationManager::FontFor(language)))
            fault(file.string(), what);
    }
    if (sound) out << tables.size() << " language tables, each with English's " << tables[0].size() << " keys\n";
    return sound ? 0 : 1;
}

}  // namespace tamo
