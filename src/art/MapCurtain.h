#pragma once
// Shows either the round or the map: while the map is on screen the round's drawings (board,
// statues, displays, the girl on the board) are switched off, so they neither show nor cost
// drawing time; during a level the map's drawings are. Tells them apart by their sorting layers,
// and looks again when the map comes or goes or the dresser has dressed something new.
#include "platform/scene/Component.h"

namespace art {

class SceneArtDresser;

class MapCurtain : public platform::Component {
public:
    SceneArtDresser* dresser = nullptr;
    bool mapShown() const { return mapShown_; }

protected:
    void LateUpdate() override;

private:
    void Apply();
    bool mapShown_ = false;
    int dressed_ = -1;  // the dresser's count when last applied
    bool applied_ = false;
};

}  // namespace art
