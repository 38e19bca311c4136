/*
 * Draws each widget and answers its click in the same call, so nothing about a widget is kept
 * between frames. What they share is the frame's pointer and its one click: SetPointer must come
 * before the widgets, and the first one called whose box holds the click takes it.
 */
#include "app/editor/EditorUi.h"

#include "art/ArtPaint.h"
#include "art/ArtStyle.h"

namespace tamo::editor {

using art::Faded;
using art::Mix;

bool EditorUi::Clicked(const Box& box) {
    if (!click_ || !box.Holds(*click_)) return false;
    click_.reset();  // one click reaches one widget
    return true;
}

bool EditorUi::Button(const Box& box, std::string_view label, bool on, std::string_view hint, float indent) {
    const ArtStyle& style = ArtStyle::Get();
    const bool hover = box.Holds(pointer_);
    const Color fill = on ? Mix(style.panel, style.gold, 0.45f) : Mix(style.panel, style.text, hover ? 0.16f : 0.06f);
    canvas_.FillRoundedRect(box.centre(), box.size(), 8, fill);
    canvas_.StrokeRoundedRect(box.centre(), box.size(), 8, on ? 2.5f : 1.2f,
                              on ? style.gold : Faded(style.panelEdge, hover ? 0.9f : 0.5f));
    if (!label.empty()) Text(label, {box.min.x + 10 + indent, box.centre().y}, 15, style.text);
    if (!hint.empty())
        Text(hint, {box.max.x - 8, box.centre().y}, 12, Faded(style.text, 0.6f), platform::TextAlign::MiddleRight);
    return Clicked(box);
}

std::optional<int> EditorUi::Stepper(const Box& box, std::string_view label, int value) {
    const ArtStyle& style = ArtStyle::Get();
    const float h = box.size().y;
    Text(label, {box.min.x, box.centre().y}, 15, style.text);
    // The right end is three squares of the box's height. A box ending at 1256 and 34 high has
    // minus from 1154 to 1188, the value around 1205 and plus from 1222.
    const Box minus{{box.max.x - 3 * h, box.min.y}, {box.max.x - 2 * h, box.max.y}};
    const Box plus{{box.max.x - h, box.min.y}, box.max};
    std::optional<int> changed;
    // No range is kept here: at 0 this answers -1, and the caller deals with it.
    if (Button(minus, "")) changed = value - 1;
    if (Button(plus, "")) changed = value + 1;
    Text("-", minus.centre(), 18, style.text, platform::TextAlign::MiddleCenter);
    Text("+", plus.centre(), 18, style.text, platform::TextAlign::MiddleCenter);
    Text(std::to_string(value), {box.max.x - 1.5f * h, box.centre().y}, 16, style.gold,
         platform::TextAlign::MiddleCenter);
    return changed;
}

void EditorUi::Panel(const Box& box) {
    const ArtStyle& style = ArtStyle::Get();
    canvas_.FillRoundedRect(box.centre(), box.size(), 14, style.panel);
    canvas_.StrokeRoundedRect(box.centre(), box.size(), 14, 1.5f, Faded(style.panelEdge, 0.6f));
}

void EditorUi::Text(std::string_view text, Vec2 at, float size, Color colour, platform::TextAlign align) {
    canvas_.DrawText(text, at, size, colour, align);
}

float EditorUi::Wrapped(std::string_view text, Vec2 topLeft, float width, float size, Color colour) {
    const float lineHeight = size * 1.3f;
    float y = topLeft.y - lineHeight / 2;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        const std::string word(text.substr(start, space - start));
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word wider than `width` is not broken; it gets a line of its own and runs over.
        if (!line.empty() && platform::Canvas::MeasureText(longer, size).x > width) {
            Text(line, {topLeft.x, y}, size, colour);
            y -= lineHeight;
            line = word;
        } else {
            line = longer;
        }
        start = space + 1;
    }
    if (!line.empty()) Text(line, {topLeft.x, y}, size, colour);
    // From the last line's middle to its bottom: one line of size 10 from y 100 answers 87, and so
    // does an empty text.
    return y - lineHeight / 2;
}

}  // namespace tamo::editor
