#pragma once
// A dream on the map: the night dims, a thought bubble rises from the sleeping girl, the dream's
// picture plays inside it with its whispered line, and the bubble drifts away again.
#include "platform/render/Drawable.h"

class DreamParent;

namespace art {

class DreamArt : public platform::Drawable {
public:
    DreamArt();
    void Draw(platform::Canvas& canvas) override;

protected:
    void Awake() override;

private:
    DreamParent* dreams_ = nullptr;
    int lastWorld_ = 0;  // the world of the bubble's last dream, kept while it closes
};

}  // namespace art
