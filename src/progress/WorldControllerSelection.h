#pragma once
// The gamepad and keyboard ring of the map: the stick turns it around the circle of buttons (up
// is button 0, then clockwise in steps of 45 degrees), the main tap presses the button it is on,
// back returns to the worlds and the dream button plays the level's dream. It shows only while a
// gamepad or keyboard is in use.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}
class ControllerInput;
class WorldManager;

class WorldControllerSelection : public platform::Component {
public:
    enum class WorldByRotation { world1 = 0, world2, world3, world4, world5, world6, world7, world8 };
    // The ring's rotation (degrees) on each button.
    static constexpr std::array<int, 8> WorldByRotations{0, -45, -90, -135, -180, -225, -270, 45};
    static constexpr float kStickDeadZone = 0.75f;

    WorldControllerSelection();
    ~WorldControllerSelection() override;  // the input set is complete only in the source

    // Set by the scene.
    WorldManager* _Wm = nullptr;
    platform::GameObject* rotationTransform = nullptr;  // the turning ring
    platform::Animator* animator = nullptr;
    float rotationSpeed = 8.0f;

    float angle = 0;  // the rotation the ring turns towards
    int currentWorldNum = 0;
    bool showWorldCursor = false;
    bool hasGamePad = false;
    bool selectionLocked = false;

    struct StickChoice {
        float angle;  // the ring's new target rotation
        int button;
    };
    // What a stick at `stick` selects: none when its length is 0.75 or less.
    static std::optional<StickChoice> ChoiceForStick(platform::Vec2 stick);

    bool ShowingWorldCursor() const { return showWorldCursor; }
    void SetShowingWorldCursor(bool show);
    void ShowWorldCursor(bool show, bool reset);
    void ResetSelectionPosition();
    void AutoSetSelectionPosition(int oldWorld, int newWorld);
    bool HasGamePad() const { return hasGamePad; }
    void SetHasGamePad(bool has);
    bool SelectionLocked() const { return selectionLocked; }
    void SetSelectionLocked(bool locked);
    // The ring takes input in world view, or in level view while the map allows it.
    bool AllowInput() const;
    bool AllowInputFromLevel() const;

    // The actions, also for the front end's own keys and the tests.
    void Stick(platform::Vec2 value);
    void MainTap();
    void WorldBack();
    void DreamButton();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CheckDevices();
    void PreviewColours();
    float RingRotation() const;
    void SetRingRotation(float degrees);
    platform::Routine ResetAtEndOfFrame();

    std::unique_ptr<ControllerInput> input_;
    std::vector<platform::Connection> wiring_;
    bool wantedCursor_ = false;  // the map wants the ring; it shows once a gamepad or keyboard is in use
};
