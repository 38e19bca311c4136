#pragma once
// A flower of the end panel: five round petals in a seed colour around a golden heart; a flower
// not earned is a faint outline of one.
#include "platform/ui/UiGraphic.h"

class FlowerIcon : public platform::ui::UiGraphic {
public:
    FlowerIcon() { raycastTarget = false; }
    bool earned = false;

protected:
    void DrawIn(platform::Canvas& canvas, const platform::ui::UiRect& rect) override;
};
