#pragma once
// Keyboard and gamepad play on the board: a cursor on one cell, moved by the stick, the d-pad or
// the arrow keys (skipping cells a seed cannot use); the select button ("TapSwipe") throws into
// the cursor's column from an empty cell or starts a trace on a seed, which further moves extend
// while the button is held and its release (or a second press) ends; the throw button ("Throw")
// throws into the cursor's column from any cell. Tracing and throwing are the touch play's own.
#include <functional>
#include <memory>
#include <optional>

#include "input/ControllerIcons.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class ControllerInput;
class CursorCell;
class GridCell;
class RoundManager;
class ShapeSwipe;
class XManager;
class GameManager;
class Game;
class TutorialHighlight;
class XLine;

class CursorCellControl : public platform::Component {
public:
    static constexpr float horizontalThreshold = 0.15f;
    static constexpr float verticalThreshold = 0.15f;
    static constexpr float diagonalThreshold = 0.45f;

    float movementSpeed = 15;
    platform::Vec3 targetPosition{};

    CursorCell* _CursorCell = nullptr;
    RoundManager* _RM = nullptr;
    ShapeSwipe* _ShapeSwipe = nullptr;
    XManager* _XManager = nullptr;
    GameManager* _GameManager = nullptr;
    Game* _Game = nullptr;
    TutorialHighlight* _TutHL = nullptr;
    XLine* _XLine = nullptr;

    // A prompt of the tutorial for keyboard and gamepad players: its kind and which of the
    // select, move and quick-throw prompts show.
    struct TutorialPrompt {
        ControllerIcons::ControllerInputType kind = ControllerIcons::None;
        bool select = false, move = false, quickThrow = false;
        bool operator==(const TutorialPrompt&) const = default;
    };
    // Where the prompts go: the tutorial's prompt display, set with the scene.
    std::function<void(const TutorialPrompt&)> showTutorialPrompt;

    CursorCellControl();
    ~CursorCellControl() override;

    GridCell* CurrentCell() const { return currentCell; }
    // Also where the cursor glides to.
    void SetCurrentCell(GridCell* cell);

    // Called by the board: the cursor's start cell, and the end of the level.
    void NewLevel();
    void EndLevel();

    void MoveCursor(int direction);
    void CancelSwipe();
    // In the tutorial: the prompts for the cursor on `cell` (for the current cell, the second).
    void CheckShowCorrectTutButton(const GridCell* cell);
    void InvokedCheckShowCorrectTutButton() { CheckShowCorrectTutButton(currentCell); }
    // Pointer or controller presentation after a device came or went.
    void SetActiveState();
    // While a menu is open the cursor hears nothing.
    void MenuOpened();
    void MenuClosed();
    // While the menu is open the cursor hears nothing.
    void FollowMenu(platform::Event<>& opened, platform::Event<>& closed);

    // The stick's direction among the eight of the trace, none inside the dead zone.
    static std::optional<int> StickDirection(platform::Vec2 stick);
    // The cell the cursor starts a level on.
    static GridCell* StartCell(const XManager& board);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool MayMove() const;
    bool MayPress() const;
    // Offers the cursor's cell as a first-frame press to the game controller: 1 a trace began,
    // 0 a throw, -1 neither.
    int PressCell(bool forceTap, bool& success);
    void ShowController(bool inUse);
    bool InTutorial() const;
    void ShowPrompt(const TutorialPrompt& prompt) const;
    platform::Routine PromptAgainAfterTrace();

    void Move_started(platform::Vec2 stick);
    void TapSwipe_performed();
    void TapSwipe_canceled();
    void QuickThrow_performed();
    void KeyboardActive_performed();
    void MouseActive_performed();

    GridCell* currentCell = nullptr;
    std::unique_ptr<ControllerInput> gameContollerInput;
    platform::Connection move_, tapSwipe_, tapSwipeCanceled_, quickThrow_, keyboard_, gamePad_, mouse_, devices_;
    platform::Connection menuOpened_, menuClosed_;
};
