#pragma once
// Makes a panel's controls usable with the keyboard or a pad: a highlight sits on one control,
// up and down move it within a column (skipping controls that cannot be used), left and right
// move between columns (skipping empty ones), submit presses the control. The pointer keeps the
// selection in step: hovering or clicking a control selects it. Only a shown panel listens.
#include <vector>

#include "platform/core/Event.h"
#include "platform/ui/Navigation.h"
#include "ui/GenericUIPanel.h"

namespace GenericUI {
class GenericInteractiveUI;
class CustomAnimation;
}  // namespace GenericUI

class ControllerPanel : public GenericUI::GenericUIPanel {
public:
    struct SelectionColumn {
        std::vector<GenericUI::GenericInteractiveUI*> rowUI;
    };
    std::vector<SelectionColumn> selectionColumn;
    platform::GameObject* selector = nullptr;                // the highlight
    GenericUI::CustomAnimation* selectorAnimator = nullptr;  // its press animation

    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColum_; }
    GenericUI::GenericInteractiveUI* TargetSelection() const;
    // Sets the columns and listens to their controls (call again after a rebuild).
    void SetColumns(std::vector<SelectionColumn> columns);
    // Controls side by side in one row of a column (the first of them stands in the column):
    // left and right move across them before they move between columns.
    void AddSideways(std::vector<GenericUI::GenericInteractiveUI*> row);
    // A control going away leaves the columns.
    void RemoveControl(const GenericUI::GenericInteractiveUI* control);
    bool Handle(platform::ui::NavCommand command);

protected:
    void Initiate() override;
    void Activate() override;
    void DeActivate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MoveVertically(int step);
    void MoveHorizontally(int step);
    void Submit();
    void Refresh(bool hover);
    void Select(GenericUI::GenericInteractiveUI* control, bool fromHover);
    bool HasOptions() const;
    bool MoveSideways(int step);
    int RowsIn(int column) const;
    // The held control that is this component, if any.
    const GenericUI::GenericInteractiveUI* HeldControl(const platform::Component* component) const;

    int currentRow_ = 0;
    int currentColum_ = 0;
    bool selectorShown_ = false;
    int listening_ = 0;
    int destroyedListener_ = 0;
    std::vector<platform::Connection> controlEvents_;
    std::vector<std::vector<GenericUI::GenericInteractiveUI*>> sideways_;
};
