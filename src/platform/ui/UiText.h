#pragma once
// A text set inside its element: sized in canvas units, aligned to any side or corner, wrapped
// onto as many lines as the width needs (words stay whole; a word wider than the box gets a
// line of its own), and shrunk to fit the box's height when `shrinkToFit` is set. It is drawn
// larger than `fontSize` when the interface's TextScale asks for bigger print.
#include <string>
#include <vector>

#include "platform/render/TextStyle.h"
#include "platform/ui/UiGraphic.h"

namespace platform::ui {

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    float fontSize = 28;
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool shrinkToFit = true;
    Font font = Font::Latin;

    // The size it is drawn at before any shrinking to fit: `fontSize` times the interface's text scale.
    float ScaledFontSize() const;

    // The lines the text takes at `size` in a box `width` wide; `measure` gives a line's width.
    template <class Measure>
    static std::vector<std::string> WrapLines(const std::string& text, float width, Measure measure);

protected:
    void DrawIn(Canvas& canvas, const UiRect& rect) override;
};

// Chinese is written without spaces: a line may break between two of its characters, except
// before a closing mark (，。！？」…) or after an opening one (「（《…).
namespace cjk {
// The next code point of `text` from `at` (moved past it); a broken byte counts as one.
char32_t NextCodePoint(const std::string& text, std::size_t& at);
bool IsIdeographic(char32_t c);
bool ClosesPhrase(char32_t c);
bool OpensPhrase(char32_t c);
}  // namespace cjk

template <class Measure>
std::vector<std::string> UiText::WrapLines(const std::string& text, float width, Measure measure) {
    std::vector<std::string> lines;
    std::string line, word;
    bool spaceBefore = false;  // the word waiting to be placed followed a space
    const auto place = [&] {
        if (word.empty()) return;
        const std::string joined = line.empty() ? word : line + (spaceBefore ? " " : "") + word;
        if (!line.empty() && measure(joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        word.clear();
        spaceBefore = false;
    };
    bool breakAfterLast = false;  // the last character was Chinese and does not open a phrase
    bool lastOpens = false;       // the last character opens a phrase: it keeps to the next
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t c = cjk::NextCodePoint(text, at);
        if (c == U' ' || c == U'\n') {
            place();
            if (c == U'\n') {
                lines.push_back(line);
                line.clear();
            } else {
                spaceBefore = !line.empty();
            }
            breakAfterLast = lastOpens = false;
            continue;
        }
        const bool ideographic = cjk::IsIdeographic(c);
        // A break before a Chinese character, or after one, unless a mark holds the two together.
        if ((breakAfterLast || ideographic) && !lastOpens && !cjk::ClosesPhrase(c)) place();
        word.append(text, start, at - start);
        lastOpens = cjk::OpensPhrase(c);
        breakAfterLast = ideographic && !lastOpens;
    }
    place();
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace platform::ui
