/*
 * Waits one frame in a routine, then disables the layout if the object has one.
 */
#include "board/GridLayoutControl.h"

#include "board/GridLayoutGroup.h"
#include "platform/scene/GameObject.h"

void GridLayoutControl::Start() { StartRoutine(TurnOffLayout()); }

platform::Routine GridLayoutControl::TurnOffLayout() {
    co_await platform::NextFrame{};
    if (auto* layout = gameObject()->GetComponent<GridLayoutGroup>()) layout->SetEnabled(false);
}
