/*
 * Turns navigation commands and pointer events into one selection, held as a column and a row
 * index, and moves a highlight towards the selected control. TargetSelection maps the indexes to a
 * control, or to null when they point at nothing. A key move takes the hover off the old target,
 * changes the indexes, then puts the hover on the new one, and that order matters because Refresh
 * acts on whatever is selected at the time. Controls side by side share one column entry, which is
 * swapped for whichever of them is selected. Destroyed controls are dropped from the lists, as the
 * panel holds them by plain pointer.
 */
#include "ui/ControllerPanel.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSlider.h"
#include "ui/GenericInteractiveUI.h"
#include "ui/MenuSounds.h"

using GenericUI::GenericInteractiveUI;
using platform::ui::NavCommand;

namespace {
constexpr float kMoveSpeed = 18;
constexpr float kSliderStep = 0.1f;  // the keys' step on a slider
}  // namespace

void ControllerPanel::Initiate() {
    GenericUIPanel::Initiate();
    // Zero means not yet added, so a repeated Initiate does not add a second listener and lose the
    // id of the first.
    if (destroyedListener_ == 0) {
        destroyedListener_ = world().objectDestroyed.Add([this](platform::GameObject* object) {
            // Its components are already on their way out, which GetComponents would skip. The
            // panel's controls are few and objects many: a control is known by its address.
            for (const auto& component : object->components()) {
                if (const GenericInteractiveUI* control = HeldControl(component.get())) RemoveControl(control);
            }
        });
    }
}

// Both callbacks capture this panel, so they must be removed before it goes away or they would run
// on a dead object.
void ControllerPanel::OnDestroy() {
    if (destroyedListener_ != 0) world().objectDestroyed.Remove(destroyedListener_);
    if (listening_ != 0) world().Get<platform::ui::Navigation>().StopListening(listening_);
}

void ControllerPanel::SetColumns(std::vector<SelectionColumn> columns) {
    selectionColumn = std::move(columns);
    // This also lets go of the connections AddSideways made, so AddSideways has to be called after
    // SetColumns.
    controlEvents_.clear();
    for (auto& column : selectionColumn) {
        // With nulls gone here and in AddSideways, the other methods can use the held pointers
        // without checking them.
        std::erase(column.rowUI, nullptr);
        for (GenericInteractiveUI* control : column.rowUI) {
            controlEvents_.push_back(
                control->onInteractiveUIHover.Connect([this](GenericInteractiveUI* c) { Select(c, true); }));
            controlEvents_.push_back(
                control->onInteractiveUIClicked.Connect([this](GenericInteractiveUI* c) { Select(c, false); }));
        }
    }
}

void ControllerPanel::AddSideways(std::vector<GenericInteractiveUI*> row) {
    std::erase(row, nullptr);
    for (GenericInteractiveUI* control : row) {
        // The first control stands in the column, where SetColumns has already connected it;
        // connecting it again would run Select twice for each event.
        if (control == row.front()) continue;
        controlEvents_.push_back(
            control->onInteractiveUIHover.Connect([this](GenericInteractiveUI* c) { Select(c, true); }));
        controlEvents_.push_back(
            control->onInteractiveUIClicked.Connect([this](GenericInteractiveUI* c) { Select(c, false); }));
    }
    if (!row.empty()) sideways_.push_back(std::move(row));
}

// Answers false when the target is in no row or already at its end, so that the caller can go on
// to change column. In a row of three with the middle one selected, a step of 1 gives place 2 and
// succeeds; the next gives 3 and fails.
bool ControllerPanel::MoveSideways(int step) {
    GenericInteractiveUI* target = TargetSelection();
    for (const auto& row : sideways_) {
        const auto found = std::find(row.begin(), row.end(), target);
        if (found == row.end()) continue;
        const long at = (found - row.begin()) + step;
        if (at < 0 || at >= static_cast<long>(row.size())) return false;
        // The hover has to come off before the swap, since afterwards TargetSelection answers the
        // neighbour.
        Refresh(false);
        // The neighbour takes the row's place in the column.
        selectionColumn[static_cast<std::size_t>(currentColum_)].rowUI[static_cast<std::size_t>(currentRow_)] =
            row[static_cast<std::size_t>(at)];
        audio::SoundController::Instance().PlayNewSound(step < 0 ? MenuSounds::kSelectDown : MenuSounds::kSelectUp);
        Refresh(true);
        return true;
    }
    return false;
}

// Compares addresses alone and reads nothing from the component, so it works while that component
// is being destroyed. The held pointer is converted to its base first so that both sides are the
// same kind of address.
const GenericInteractiveUI* ControllerPanel::HeldControl(const platform::Component* component) const {
    const auto isIt = [component](const GenericInteractiveUI* control) {
        return static_cast<const platform::Component*>(control) == component;
    };
    for (const auto& column : selectionColumn) {
        if (auto it = std::find_if(column.rowUI.begin(), column.rowUI.end(), isIt); it != column.rowUI.end())
            return *it;
    }
    for (const auto& row : sideways_) {
        if (auto it = std::find_if(row.begin(), row.end(), isIt); it != row.end()) return *it;
    }
    return nullptr;
}

void ControllerPanel::RemoveControl(const GenericInteractiveUI* control) {
    for (auto& row : sideways_) std::erase(row, control);
    std::erase_if(sideways_, [](const auto& row) { return row.empty(); });
    for (auto& column : selectionColumn) std::erase(column.rowUI, control);
    // Keeps the row inside the shortened column: with row 2 selected of three, removing one leaves
    // two and the row becomes 1. An emptied column gives row 0, which TargetSelection answers with
    // null.
    currentRow_ = std::clamp(currentRow_, 0, std::max(0, RowsIn(currentColum_) - 1));
}

// An index outside the columns counts as an empty column, which lets callers test a position
// without checking the column first.
int ControllerPanel::RowsIn(int column) const {
    if (column < 0 || column >= static_cast<int>(selectionColumn.size())) return 0;
    return static_cast<int>(selectionColumn[static_cast<std::size_t>(column)].rowUI.size());
}

bool ControllerPanel::HasOptions() const {
    return std::any_of(selectionColumn.begin(), selectionColumn.end(), [](const auto& c) { return !c.rowUI.empty(); });
}

GenericInteractiveUI* ControllerPanel::TargetSelection() const {
    if (currentRow_ < 0 || currentRow_ >= RowsIn(currentColum_)) return nullptr;
    return selectionColumn[static_cast<std::size_t>(currentColum_)].rowUI[static_cast<std::size_t>(currentRow_)];
}

void ControllerPanel::Activate() {
    GenericUIPanel::Activate();
    if (listening_ == 0) {
        listening_ = world().Get<platform::ui::Navigation>().Listen([this](NavCommand c) { return Handle(c); });
    }
    // The selection starts afresh at each activation. If all columns are empty, the column index
    // ends one past the last, and TargetSelection then answers null.
    currentRow_ = 0;
    currentColum_ = 0;
    // The first column that holds a control.
    while (currentColum_ < static_cast<int>(selectionColumn.size()) && RowsIn(currentColum_) == 0) ++currentColum_;
    // Must be set before Refresh(true), which takes the hover off instead of putting it on while
    // the highlight is hidden.
    selectorShown_ = HasOptions();
    if (selector != nullptr) selector->SetActive(selectorShown_);
    Refresh(true);
}

void ControllerPanel::DeActivate() {
    GenericUIPanel::DeActivate();
    if (listening_ != 0) world().Get<platform::ui::Navigation>().StopListening(listening_);
    // Back to zero so that the next Activate listens again.
    listening_ = 0;
    selectorShown_ = false;
    if (selector != nullptr) selector->SetActive(false);
    Refresh(false);
}

void ControllerPanel::Refresh(bool hover) {
    GenericInteractiveUI* target = TargetSelection();
    if (target == nullptr) return;
    if (hover && selectorShown_) {
        target->OnHoverOn();
    } else {
        target->OnHoverOff(false);
    }
}

// True means the command was this panel's, not that anything moved: Up on the top row still
// answers true.
bool ControllerPanel::Handle(NavCommand command) {
    if (!ShowPanel() || !HasOptions()) return false;
    switch (command) {
        case NavCommand::Up: MoveVertically(-1); return true;
        case NavCommand::Down: MoveVertically(1); return true;
        case NavCommand::Left: MoveHorizontally(-1); return true;
        case NavCommand::Right: MoveHorizontally(1); return true;
        case NavCommand::Submit: Submit(); return true;
        default: return false;
    }
}

void ControllerPanel::MoveVertically(int step) {
    Refresh(false);
    // Looks past controls that cannot be used: from row 0, with row 1 disabled, Down lands on row
    // 2. It does not wrap round, and if no usable row is found the selection stays where it was,
    // without a sound.
    for (int row = currentRow_ + step; row >= 0 && row < RowsIn(currentColum_); row += step) {
        if (selectionColumn[static_cast<std::size_t>(currentColum_)]
                .rowUI[static_cast<std::size_t>(row)]
                ->IsInteractable()) {
            currentRow_ = row;
            audio::SoundController::Instance().PlayNewSound(step > 0 ? MenuSounds::kSelectDown : MenuSounds::kSelectUp);
            break;
        }
    }
    currentRow_ = std::clamp(currentRow_, 0, std::max(0, RowsIn(currentColum_) - 1));
    Refresh(true);
}

void ControllerPanel::MoveHorizontally(int step) {
    if (!selectorShown_) return;
    // The keys have no second stick: on a slider, left and right move its value.
    if (auto* target = TargetSelection()) {
        // A usable slider takes left and right entirely, even at the end of its range, so the
        // selection leaves it by up or down. A disabled one is passed over, and the keys move the
        // selection as usual.
        if (auto* slider = target->gameObject()->GetComponent<platform::ui::UiSlider>();
            slider && target->IsInteractable()) {
            slider->SetNormalizedValue(slider->normalizedValue() + kSliderStep * static_cast<float>(step));
            return;
        }
    }
    if (MoveSideways(step)) return;
    // If no filled column lies that way, the indexes stay as they are and the Refresh(true) at the
    // end gives the hover back.
    Refresh(false);
    int column = currentColum_ + step;
    while (column >= 0 && column < static_cast<int>(selectionColumn.size()) && RowsIn(column) == 0) column += step;
    if (column >= 0 && column < static_cast<int>(selectionColumn.size())) {
        currentColum_ = column;
        audio::SoundController::Instance().PlayNewSound(step < 0 ? MenuSounds::kSelectDown : MenuSounds::kSelectUp);
        // Keeps the same row where it can: from row 4 into a column of two it becomes row 1. The
        // loop above stopped at a filled column, so the result is not negative.
        currentRow_ = std::min(currentRow_, RowsIn(currentColum_) - 1);
    }
    Refresh(true);
}

void ControllerPanel::Submit() {
    if (!selectorShown_) return;
    if (auto* target = TargetSelection()) target->Submit();
    if (selectorAnimator != nullptr) selectorAnimator->PlayCustomClick();
}

void ControllerPanel::Select(GenericInteractiveUI* control, bool fromHover) {
    // A side-by-side control takes its row's place in the column first.
    for (const auto& row : sideways_) {
        // If A stands in the column for A, B and C and the pointer reaches C, the entry becomes C.
        // Without the swap the search below would not find C and the selection would not follow.
        if (std::find(row.begin(), row.end(), control) == row.end()) continue;
        for (auto& column : selectionColumn) {
            for (auto*& entry : column.rowUI) {
                if (std::find(row.begin(), row.end(), entry) != row.end()) entry = control;
            }
        }
    }
    for (int c = 0; c < static_cast<int>(selectionColumn.size()); ++c) {
        const auto& rows = selectionColumn[static_cast<std::size_t>(c)].rowUI;
        const auto found = std::find(rows.begin(), rows.end(), control);
        if (found == rows.end()) continue;
        const int row = static_cast<int>(found - rows.begin());
        // The hover is cleared from the other controls just when the pointer reaches a new
        // position, which removes the one the keys had left behind. A click merely moves the
        // indexes.
        if (fromHover && (c != currentColum_ || row != currentRow_)) {
            for (const auto& column : selectionColumn) {
                for (GenericInteractiveUI* other : column.rowUI) {
                    if (other != control) other->OnHoverOff(true);
                }
            }
        }
        currentColum_ = c;
        currentRow_ = row;
        return;
    }
}

void ControllerPanel::LateUpdate() {
    GenericInteractiveUI* target = TargetSelection();
    if (selector == nullptr || target == nullptr || !selectorShown_) return;
    auto* highlight = selector->GetComponent<platform::ui::RectTransform>();
    auto* goal = target->gameObject()->GetComponent<platform::ui::RectTransform>();
    if (highlight == nullptr || goal == nullptr) return;
    // The highlight glides onto the selected control (it lives on the panel's canvas, so only
    // its centre and size follow).
    const auto to = goal->Resolve();
    const auto parent =
        selector->parent() != nullptr ? selector->parent()->GetComponent<platform::ui::RectTransform>() : nullptr;
    // The parent's rectangle is the frame the highlight is placed in, so without one there is
    // nothing to measure from.
    if (parent == nullptr) return;
    const auto within = parent->Resolve();
    // At 60 frames a second this is 18 / 60 = 0.3 of the remaining way per frame, so a gap of 100
    // shrinks to 70, then 49. The cap at 1 keeps a long frame from overshooting. Unscaled time
    // keeps the glide independent of the game's time scale.
    const float t = std::min(1.0f, world().clock().unscaledDeltaTime * kMoveSpeed);
    // Converts to the parent's own units: a centre at 500, with the parent starting at 100 and a
    // scale of 2, gives 200.
    const platform::Vec2 wanted = (to.Center() - within.min) / within.scale;
    // The highlight is 14 units larger in all, 7 on each side because it is centred.
    const platform::Vec2 size = to.size / within.scale + platform::Vec2{14, 14};
    // The anchors sit at the corner that `wanted` is measured from and the pivot at the centre, so
    // anchoredPosition is the highlight's centre in those units.
    highlight->anchorMin = highlight->anchorMax = {0, 0};
    highlight->pivot = {0.5f, 0.5f};
    highlight->anchoredPosition = highlight->anchoredPosition + (wanted - highlight->anchoredPosition) * t;
    highlight->sizeDelta = highlight->sizeDelta + (size - highlight->sizeDelta) * t;
}
