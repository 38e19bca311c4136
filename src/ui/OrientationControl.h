#pragma once
// The upright-layout setting and the screen it asks for. The player's wish ("isPortrait" in
// "Sound.es", on at a first start) is kept as it is, but a connected pad always asks for a
// landscape screen: the menus take their Normal layout (one column, for touch) only on an
// upright screen and their Controller layout otherwise. A desktop window cannot be turned, so
// there the screen asked for chooses the menus' layout and the window's own shape lays out the
// round.
#include "progress/SavingScript.h"

class OrientationControl : public SavingSystem::SavingScript {
public:
    bool IsPortrait() const { return isPortrait_; }
    // The player's wish, saved at once; the screen follows.
    void SetPortrait(bool portrait);
    // A pad came or went; the screen follows.
    void SetGamepad(bool connected);
    // Asks for a landscape screen when a pad is connected or `portrait` is false, else upright.
    void ChangeOrientation(bool portrait);
    bool ScreenIsPortrait() const { return screenPortrait_; }

    // Reads the setting back (or writes its first value), then asks for the screen it wants.
    void MStart() { ILoadMethod(); }
    void ILoadMethod() override;
    void ISaveMethod() override;
    // The setting lives in the sound switches' files, which those delete.
    void IResetSave() override {}
    void SetDefaultValues();

private:
    bool isPortrait_ = true;
    bool gamepad_ = false;
    bool screenPortrait_ = true;
};
