#pragma once
// Every text the player reads, in the language the player chose. The manager holds the table of
// the current language (data/lang/<code>.json: {"items":[{"key":…,"value":…}]}), loads another
// when the language changes and then tells every text on screen to set itself again. A text asks
// with its key and its English words: a table that lacks the key shows the English.
//
// The choice itself is saved by the menus' settings; the manager only says whether a language
// could be put in use, so a file that cannot be read is never saved as the player's choice.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/TextStyle.h"
#include "platform/scene/World.h"

class LocalisationManager : public platform::System {
public:
    // The languages by their saved number, as file names and --language codes.
    static constexpr std::array<std::string_view, 6> kCodes{"en", "zh", "it", "es", "de", "pt"};
    static constexpr int kEnglish = 0;
    static constexpr int kChinese = 1;
    using Table = std::vector<std::pair<std::string, std::string>>;  // in file order

    explicit LocalisationManager(platform::World&) {}
    void OnPhase(platform::Phase, platform::World&) override {}

    // The manager of the world the game runs in.
    static LocalisationManager& Current() { return platform::World::Current().Get<LocalisationManager>(); }

    // A language file's items, or what is wrong with it (not JSON of this form, a repeated key).
    static std::variant<Table, std::string> ParseTable(std::string_view json);
    // The number of a language code, or -1.
    static int IndexOf(std::string_view code);
    // The resource a language's table is read from ("lang/de").
    static std::string ResourcePath(int language);
    // Chinese needs the CJK face; every other language reads in the Latin one.
    static platform::Font FontFor(int language) {
        return language == kChinese ? platform::Font::CJK : platform::Font::Latin;
    }

    // Puts that language's table in use and re-lays every text: true when it is in use. A number
    // out of range or a file that cannot be read keeps the table in use as it was and says why.
    bool ChangeLanguage(int language);

    int currentLang() const { return language_; }
    std::string_view code() const { return kCodes[static_cast<std::size_t>(language_)]; }
    platform::Font font() const { return FontFor(language_); }
    // Grows each time a table is put in use: a text that shows an older one sets itself again.
    int version() const { return version_; }

    // The words for `key` in the current language, or `english` when the table lacks them.
    std::string Text(std::string_view key, std::string_view english);

    // The language the command line chose for this run, if it did.
    std::optional<int> chosenForRun;
    // No language was saved when the settings were read (a first start): the story asks for
    // one, and the game waits until the player has chosen.
    bool isNew = false;
    // Nobody is at the screen to answer the first-start question (a headless run given no
    // language): the game goes on in the language it has.
    bool nobodyToAsk = false;

    // Told the language each time a table has been put in use.
    platform::Event<int> UpdateTextMeth;

private:
    std::map<std::string, std::string, std::less<>> table_;
    int language_ = kEnglish;
    int version_ = 0;
    bool triedFirst_ = false;  // the English table is read the first time a text asks
};

// The words for `key` in the current world's language, else `english`.
std::string Localised(std::string_view key, std::string_view english);

// `text` with "{0}", "{1}"... replaced by the arguments, so each language orders them its way.
std::string FillIn(std::string text, const std::vector<std::string>& arguments);
