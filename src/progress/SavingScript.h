#pragma once
// What every component that keeps state across runs offers: save its values, load them (or
// write its first-run values), and remove its files when the player deletes the save.
namespace SavingSystem {

class SavingScript {
public:
    virtual ~SavingScript() = default;

    // Writes the current values to the legacy store, then copies them into the save store.
    virtual void ISaveMethod() = 0;
    // Reads the values back from the legacy store (and copies them into the save store), or
    // writes the first-run values to both when nothing was saved yet.
    virtual void ILoadMethod() = 0;
    // Deletes the component's files from both stores.
    virtual void IResetSave() = 0;
};

}  // namespace SavingSystem
