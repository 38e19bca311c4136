#pragma once
// A drawable of a screen interface: it draws in canvas units inside its element's rectangle, on
// the screen interface's sorting layer, whatever the camera does. `raycastTarget` makes it catch
// the pointer (and so hide whatever lies under it from the scene).
#include "platform/render/Drawable.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class UiGraphic : public Drawable {
public:
    UiGraphic();

    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rect() const;
    void Draw(Canvas& canvas) final;

protected:
    void Awake() override;
    // In canvas units, with the element's resolved rectangle.
    virtual void DrawIn(Canvas& canvas, const UiRect& rect) = 0;

private:
    mutable RectTransform* rect_ = nullptr;
};

}  // namespace platform::ui
