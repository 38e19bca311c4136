#pragma once
// The scenery of the world the map shows, over the whole view instead of the board's night sky
// while the map is on screen. Turning to another world fades the old scenery out over the new;
// a locked world is grey, and its colours come in as it opens.
#include "platform/render/Drawable.h"

namespace art {

class MapBackdropArt : public platform::Drawable {
public:
    MapBackdropArt();
    void Draw(platform::Canvas& canvas) override;

    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kColourSeconds = 1.2f;  // a world opening takes its colours

private:
    int shown_ = -1;
    int previous_ = -1;
    float fade_ = 1;  // 0 just turned, 1 the new world alone
    float grey_ = 0;
    float previousGrey_ = 0;
    double lastTime_ = 0;
};

}  // namespace art
