/*
 * Checks the language tables, the texts that follow the chosen language, and the command that
 * checks the tables on disk. Some tests run the real menu over the shipped tables, while others
 * give small tables through Resources::Provide or write them to a scratch folder. A change of
 * language goes through LocalisationManager, which loads a table and sets the texts again; a table
 * that cannot be read must leave the previous language in force. Provided tables stay until
 * ClearProvided, so each test that gives some must clear them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/LanguageCheck.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "support/ScratchSaves.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/LocalisationManager.h"
#include "ui/LocalisedText.h"
#include "ui/MenuGame.h"
#include "ui/ToggleControl.h"

namespace {

// ParseTable returns either a table or a text naming the fault. The check names the language when
// parsing failed; the std::get after it would then throw and end the test.
LocalisationManager::Table ShippedTable(std::string_view code) {
    std::ifstream in(std::string(TAMO_DATA_DIR) + "/lang/" + std::string(code) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = LocalisationManager::ParseTable(text.str());
    EXPECT_TRUE(std::holds_alternative<LocalisationManager::Table>(parsed)) << code;
    return std::get<LocalisationManager::Table>(parsed);
}

// A broken table and the exact words of the fault it must give. The comparison is for equality, so
// a change of wording in ParseTable has to be made here too.
struct TableFault {
    const char* json;
    const char* fault;
};

class BrokenTables : public testing::TestWithParam<TableFault> {};

TEST_P(BrokenTables, SayWhatIsWrong) {
    auto parsed = LocalisationManager::ParseTable(GetParam().json);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), GetParam().fault);
}

// The cases go from the outside in: the JSON itself, the items array, the shape of one item, and a
// key given twice. Items are counted from 1 in the message, so the first in the array is item 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTables,
    testing::Values(TableFault{"{\"items\":[", "it is not valid JSON"},
                    TableFault{"{\"things\":[]}", "it has no \"items\" array"},
                    TableFault{"{\"items\":[{\"key\":\"a\",\"value\":3}]}",
                               "item 1 is not a {\"key\",\"value\"} pair of texts"},
                    TableFault{"{\"items\":[{\"key\":\"a\",\"value\":\"x\"},{\"key\":\"a\",\"value\":\"y\"}]}",
                               "the key 'a' comes twice"}));

TEST(FillIn, PutsEachArgumentWhereTheLanguageWantsIt) {
    // The numbers in braces choose the argument, not the order in the text. With a and b, {1}
    // gives b and {0} gives a, and the same argument may be used more than once.
    EXPECT_EQ(FillIn("第 {0}-{1} 关", {"1", "3"}), "第 1-3 关");
    EXPECT_EQ(FillIn("{1} then {0}, {1}", {"a", "b"}), "b then a, b");
}

// Every text the menus and end panels show, as it reads now.
std::vector<std::pair<LocalisedText*, platform::ui::UiText*>> ShownTexts(platform::World& world) {
    // The pointers belong to the world, so the list is good only while the game and these objects
    // live.
    std::vector<std::pair<LocalisedText*, platform::ui::UiText*>> texts;
    for (LocalisedText* text : world.FindObjectsOfType<LocalisedText>(true))
        texts.emplace_back(text, text->gameObject()->GetComponent<platform::ui::UiText>());
    return texts;
}

TEST(Languages, ChangingLanguageSetsEveryTextAgainInItsWordsAndFace) {
    MenuGame game(0, 2);
    // Opens the menu and lets a few frames pass, so that its texts exist before they are
    // collected.
    ASSERT_EQ(game.Play("key Escape\nframes 5"), "");
    const auto texts = ShownTexts(game.world());
    // Guards against an empty or tiny list, with which the loop below would pass without checking
    // much.
    ASSERT_GT(texts.size(), 20u);
    // The texts are collected once and checked after each change, so the same objects must be
    // updated in place. English comes last, which is why the dump at the end reads en.
    for (int language : {LocalisationManager::kChinese, 4, LocalisationManager::kEnglish}) {
        LocalisationManager& words = game.world().Get<LocalisationManager>();
        ASSERT_TRUE(words.ChangeLanguage(language));
        const LocalisationManager::Table table =
            ShippedTable(LocalisationManager::kCodes[static_cast<std::size_t>(language)]);
        const std::map<std::string, std::string> byKey(table.begin(), table.end());
        for (const auto& [localised, text] : texts) {
            ASSERT_TRUE(byKey.contains(localised->words.key)) << localised->words.key;
            EXPECT_EQ(text->text, byKey.at(localised->words.key));
            EXPECT_EQ(text->font, LocalisationManager::FontFor(language));
        }
    }
    EXPECT_EQ(game.Dump()["language"], "en");
}

TEST(Languages, AFileThatCannotBeReadKeepsTheTableAndIsNotSaved) {
    MenuGame game(0, 2);
    // Stands in for the Italian table with JSON that breaks off, so the load fails in parsing.
    platform::Resources::Provide("lang/it", "{\"items\": [");
    ASSERT_EQ(game.Play("key Escape\nframes 5"), "");
    MenuContent& menu = *game.gui().currentMenuChild();
    // The place in langToggles is the language's number. Setting the platform switch on, and not
    // calling the manager, sends the choice through the menu's own wiring.
    const auto press = [&](int language) {
        menu.langToggles[static_cast<std::size_t>(language)]
            ->gameObject()
            ->GetComponent<GenericUI::GenericUIToggle>()
            ->Tgl()
            ->SetIsOn(true);
    };
    press(4);  // German
    press(2);  // Italian, unreadable
    // Provided tables are shared by the whole program, so they are dropped before the checks,
    // where a failed assertion could otherwise leave them for later tests.
    platform::Resources::ClearProvided();
    EXPECT_EQ(game.world().Get<LocalisationManager>().code(), "de");
    // The save still holds 4, the last language that loaded, so the failed choice would not return
    // at the next start.
    EXPECT_EQ(game.Saves()["legacy"]["Language/currentLanguage.es"][""], 4);
    // The switches must go back too: German lights up again and Italian goes out, in step with the
    // language really in use.
    EXPECT_TRUE(menu.langToggles[4]->isON());
    EXPECT_FALSE(menu.langToggles[2]->isON());
    // The manager still answers the next choice.
    press(0);
    EXPECT_EQ(game.world().Get<LocalisationManager>().code(), "en");
}

// A text on its own object in a world whose tables are the given ones.
class LocalisedTexts : public testing::Test {
protected:
    // The data folder serves whatever is not provided. The three given tables hold a single key
    // each, so the expected words do not depend on the shipped texts.
    LocalisedTexts() : scope(world) {
        platform::Resources::SetRoot(TAMO_DATA_DIR);
        platform::Resources::Provide("lang/en", R"({"items":[{"key":"world.3","value":"Moon"}]})");
        platform::Resources::Provide("lang/zh", R"({"items":[{"key":"world.3","value":"月亮"}]})");
        platform::Resources::Provide("lang/de", R"({"items":[{"key":"world.3","value":"Mond"}]})");
    }
    ~LocalisedTexts() override { platform::Resources::ClearProvided(); }

    template <class T>
    T* Make(const std::string& key, const std::string& shows) {
        // The text component is added first, so the localised one finds it on the same object. The
        // words are filled in only after adding, and the tests then call Use or UpdateKey to have
        // them shown.
        platform::GameObject* object = world.Create("Text");
        text = object->AddComponent<platform::ui::UiText>();
        text->text = shows;
        text->fontSize = 30;
        T* localised = object->AddComponent<T>();
        localised->words = {key, "English"};
        return localised;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after it
    // still run.
    void Use(int language) { ASSERT_TRUE(world.Get<LocalisationManager>().ChangeLanguage(language)); }

    platform::World world;
    platform::CurrentWorldScope scope;
    platform::ui::UiText* text = nullptr;
};

TEST_F(LocalisedTexts, ASizePerLanguageFollowsTheLanguageAndAShortListKeepsTheSize) {
    auto* localised = Make<LocalisedFontSize>("world.3", "");
    // Pairs of language number and size: 30 for English, 24 for Chinese.
    localised->fontSizes = {{0, 30}, {1, 24}};
    struct Step {
        int language;
        const char* words;
        float size;
    };
    // German has no entry of its own: it keeps the size the Chinese one left.
    for (const Step& step : {Step{LocalisationManager::kChinese, "月亮", 24}, Step{4, "Mond", 24},
                             Step{LocalisationManager::kEnglish, "Moon", 30}}) {
        Use(step.language);
        EXPECT_EQ(text->text, step.words);
        EXPECT_EQ(text->fontSize, step.size) << step.words;
    }
}

TEST_F(LocalisedTexts, AKeyCompletedLaterShowsNothingUntilThenAndOnlyTheFirstEndCounts) {
    auto* localised = Make<DelayLocalisedText>("world.", "placeholder");
    Use(4);
    // The key still lacks its end, so the placeholder is cleared instead of showing a wrong text
    // or the bare key.
    EXPECT_EQ(text->text, "");
    // The end is added to the stored start: "world." and "3" make "world.3", and the text appears
    // at once. The second call, with "5", changes nothing because the key is already complete.
    localised->UpdateKey("3");
    EXPECT_EQ(localised->ActualKey(), "world.3");
    EXPECT_EQ(text->text, "Mond");
    localised->UpdateKey("5");
    EXPECT_EQ(localised->ActualKey(), "world.3");
    // A completed key follows later language changes like any other.
    Use(LocalisationManager::kEnglish);
    EXPECT_EQ(text->text, "Moon");
}

// A table on disk for the check, from key/value pairs.
void WriteTable(const std::filesystem::path& folder, std::string_view code,
                const std::vector<std::pair<std::string, std::string>>& items) {
    nlohmann::json root{{"items", nlohmann::json::array()}};
    for (const auto& [key, value] : items) root["items"].push_back({{"key", key}, {"value", value}});
    // The stream lives for this one statement, so the file is written and closed when the function
    // returns. It does not create folders: "lang" must be there already, or nothing is written.
    std::ofstream(folder / "lang" / (std::string(code) + ".json")) << root.dump();
}

TEST(LanguageCheck, TheShippedTablesPass) {
    std::ostringstream out;
    EXPECT_EQ(tamo::RunLanguageCheck(TAMO_DATA_DIR, out), 0) << out.str();
}

TEST(LanguageCheck, NamesTheFileKeyAndFaultOfEachBadTable) {
    test_support::ScratchSaves scratch{"tamo-lang-check"};
    const std::filesystem::path data = scratch.folder();
    std::filesystem::create_directories(data / "lang");
    const std::vector<std::pair<std::string, std::string>> english{{"a", "Sleep"}, {"b", "Dream"}};
    // Each language first gets the same sound table, and three are then overwritten with one fault
    // each. Faults in the report can therefore come only from those three.
    for (std::string_view code : LocalisationManager::kCodes) WriteTable(data, code, english);
    WriteTable(data, "de", {{"a", "Schlaf"}});
    WriteTable(data, "it", {{"a", ""}, {"b", "Sogno"}});
    // U+10FFFD is a private use character, for which the Chinese font has no glyph.
    WriteTable(data, "zh", {{"a", "睡"}, {"b", "梦\U0010FFFD"}});
    std::ostringstream out;
    // The result is 1 for failure, not a count: three tables are faulty here. The check also has
    // to go on after the first fault, since all three must be in the report.
    EXPECT_EQ(tamo::RunLanguageCheck(data.string(), out), 1);
    const std::string report = out.str();
    const std::string lang = (data / "lang").string();
    EXPECT_NE(report.find(lang + "/de.json: key 'b': missing (English has it)"), std::string::npos) << report;
    EXPECT_NE(report.find(lang + "/it.json: key 'a': empty value"), std::string::npos) << report;
    EXPECT_NE(report.find(lang + "/zh.json: key 'b': the character U+10FFFD cannot be drawn by its font"),
              std::string::npos)
        << report;
    // Spanish kept its complete table, so its file must not be named at all.
    EXPECT_EQ(report.find("es.json"), std::string::npos) << report;
}

}  // namespace
