#pragma once
// The editor's few widgets, drawn and clicked in one pass each frame: buttons, toggles, steppers
// and wrapped text, in a 1280 × 720 layout (y up) that the window scales to its size.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Canvas.h"

namespace tamo::editor {

using platform::Color;
using platform::Vec2;

struct Box {
    Vec2 min;
    Vec2 max;
    Vec2 centre() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    bool Holds(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

class EditorUi {
public:
    static constexpr float kWidth = 1280;
    static constexpr float kHeight = 720;

    explicit EditorUi(platform::Canvas& canvas) : canvas_(canvas) {}

    // This frame's pointer, in layout units; `click` is where a press landed this frame.
    void SetPointer(Vec2 at, std::optional<Vec2> click) {
        pointer_ = at;
        click_ = click;
    }
    Vec2 pointer() const { return pointer_; }

    // True when clicked this frame. `on` draws it lit; `hint` (a key) sits small at its right; the
    // label starts `indent` in, leaving room for an icon.
    bool Button(const Box& box, std::string_view label, bool on = false, std::string_view hint = {}, float indent = 0);
    // "label  − value +": the new value when a side was clicked.
    std::optional<int> Stepper(const Box& box, std::string_view label, int value);
    void Panel(const Box& box);
    void Text(std::string_view text, Vec2 at, float size, Color colour,
              platform::TextAlign align = platform::TextAlign::MiddleLeft);
    // Lines of at most `width`, broken between words; answers the y below the last.
    float Wrapped(std::string_view text, Vec2 topLeft, float width, float size, Color colour);

    platform::Canvas& canvas() { return canvas_; }

private:
    bool Clicked(const Box& box);

    platform::Canvas& canvas_;
    Vec2 pointer_;
    std::optional<Vec2> click_;
};

}  // namespace tamo::editor
