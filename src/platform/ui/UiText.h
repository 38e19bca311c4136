#pragma once
// A text set inside its element: sized in canvas units, aligned to any side or corner, wrapped
// onto as many lines as the width needs (words stay whole; a word wider than the box gets a
// line of its own), and shrunk to fit the box's height when `shrinkToFit` is set.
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

    // The lines the text takes at `size` in a box `width` wide; `measure` gives a line's width.
    template <class Measure>
    static std::vector<std::string> WrapLines(const std::string& text, float width, Measure measure);

protected:
    void DrawIn(Canvas& canvas, const UiRect& rect) override;
};

template <class Measure>
std::vector<std::string> UiText::WrapLines(const std::string& text, float width, Measure measure) {
    std::vector<std::string> lines;
    std::string line, word;
    const auto place = [&] {
        if (word.empty()) return;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (!line.empty() && measure(joined) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            place();
        } else if (c == '\n') {
            place();
            lines.push_back(line);
            line.clear();
        } else {
            word += c;
        }
    }
    place();
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

}  // namespace platform::ui
