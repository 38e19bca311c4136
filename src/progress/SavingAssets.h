#pragma once
// The snapshot side of a saving component: which file its snapshot goes to and the record it
// hands over. A record names its own type, so a record of another component is refused.
#include <string>

#include <nlohmann/json.hpp>

namespace SavingSystem {

struct SnapshotRecord {
    std::string type;       // "LevelSaveData", "LevelStatManagerData", ...
    nlohmann::json values;  // the record's fields by name
};

class SavingAssets {
public:
    virtual ~SavingAssets() = default;

    virtual std::string ISaveID() const = 0;     // the file's base name
    virtual std::string ISubFolder() const = 0;  // its folder below "SaveGame/01/"
    virtual SnapshotRecord IGetAttributes() const = 0;
    // False (and nothing changed) for a record of another type or with missing fields.
    virtual bool ISetAttributes(const SnapshotRecord& record) = 0;
};

}  // namespace SavingSystem
