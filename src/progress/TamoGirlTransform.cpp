#include "progress/TamoGirlTransform.h"

void TamoGirlTransform::Awake() {
    // Her scale-in animation calls these at its start and end.
    DefineOperation("ScaleStart", [this] { ScaleStart(); });
    DefineOperation("ScaleComplete", [this] { ScaleComplete(); });
}
