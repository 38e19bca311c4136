#pragma once
// The player's comfort and colour settings, beside the menu's others in "Comfort.es": the seed
// palette, the colour marks, and whether the last few window games are recorded. Each is saved in
// both stores the moment it changes and read back at the next start; the colour settings are
// handed to art::ColourSight, which the drawing follows.
#include "progress/SavingScript.h"

namespace platform {
class World;
}

class ComfortSettings : public SavingSystem::SavingScript {
public:
    struct Values {
        bool colourMarks = false;
        int palette = 0;  // index into art::ColourSight::Palettes()
        bool recordGames = false;
        bool operator==(const Values&) const = default;
    };

    explicit ComfortSettings(platform::World& world) : world_(world) {}

    const Values& values() const { return values_; }
    void SetColourMarks(bool on);
    void SetPalette(int palette);
    void SetRecordGames(bool on);

    void ILoadMethod() override;
    void ISaveMethod() override;
    void IResetSave() override;

private:
    void Store();
    void Publish();

    platform::World& world_;
    Values values_;
};
