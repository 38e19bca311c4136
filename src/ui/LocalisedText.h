#pragma once
// A menu text that shows its key's words in the current language, in the face that language
// needs, and sets itself again whenever another language is put in use (the text wraps anew as
// it is drawn, so the new words are laid out in full).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace platform::ui {
class UiText;
}

// A text's key and its English words, the fallback while a table lacks the key. An empty key
// leaves the words as they are in every language (a language's own name).
struct Words {
    std::string key;
    std::string english;
};

// One line of a feature's table of texts: a key and its English words.
struct TextEntry {
    std::string_view key;
    std::string_view english;
};

// The words of `key` in `table` (the key itself when the table lacks it).
Words WordsOf(std::span<const TextEntry> table, std::string_view key);
// The words in the current language, for a text made while the game runs.
std::string Localised(const Words& words);

class LocalisedText : public platform::Component {
public:
    Words words;
    bool ready = true;  // whether it may show words yet

    // The key it shows.
    virtual const std::string& ActualKey() const { return words.key; }
    // The text as the current language has it now (nothing while it is not ready).
    virtual void UpdateText();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Connection listening_;
};

// A text whose size depends on the language: entry n is the size for the language numbered n.
// A language past the end of the list keeps the size the text has.
struct FontSize {
    int langs = 0;
    float fontSize = 28;
};

class LocalisedFontSize : public LocalisedText {
public:
    std::vector<FontSize> fontSizes;

    void UpdateText() override;
};

// A text whose key is only whole once its owner knows the rest (a button's own number): it shows
// nothing until `UpdateKey` adds the end of the key, and only the first such call counts.
class DelayLocalisedText : public LocalisedText {
public:
    DelayLocalisedText() { ready = false; }

    void UpdateKey(std::string_view end);

protected:
    void Awake() override;
};
