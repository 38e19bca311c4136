#pragma once
// What an alpha tween drives: a component that can show itself more or less transparent
// (a sprite, a text, a canvas group) implements this next to deriving from Component.
namespace platform {

class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

}  // namespace platform
