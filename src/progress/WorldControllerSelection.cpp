/*
 * Turns stick, key and button input into a selection on the map's circle of eight buttons, and
 * passes presses on to the map. A stick movement sets a target rotation and a button number at
 * once, Update eases the ring towards that target frame by frame, and a short delayed call
 * previews the chosen world's colours. Presses act on currentWorldNum through the map, after the
 * AllowInput checks. The input set must exist before handlers are connected, so Awake creates it,
 * and OnEnable and OnDisable connect and drop them.
 */
#include "progress/WorldControllerSelection.h"

#include <algorithm>
#include <cmath>

#include "input/ControllerInput.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputDevice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "progress/LevelMoodsManager.h"
#include "progress/World.h"
#include "progress/WorldManager.h"
#include "progress/WorldSelectionBTN.h"
#include "ui/GameGUI.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr const char* kPreview = "PreviewColours";

// The shortest way round from `from` to `to`, in degrees.
float AngleBetween(float from, float to) {
    // The fmod leaves a value between -360 and 360, and one correction brings it within half a
    // turn. From -270 to 45 the difference is 315, which becomes -45, so the ring takes the short
    // step instead of nearly a full turn.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
}  // namespace

std::optional<WorldControllerSelection::StickChoice> WorldControllerSelection::ChoiceForStick(platform::Vec2 stick) {
    if (std::sqrt(stick.x * stick.x + stick.y * stick.y) <= kStickDeadZone) return std::nullopt;
    const float a = std::atan2(stick.y, stick.x) * kRadToDeg;
    // Halves go to the even neighbour (the default rounding mode).
    const float k = std::nearbyint(a / 45.0f);
    // Up is 90 degrees for atan2 but 0 for the ring, hence the subtraction. Stick right gives a =
    // 0, k = 0 and target -90, which is button 2; stick down gives k = -2 and -180, which is
    // button 4.
    const float target = k * 45.0f - 90.0f;
    // Straight left comes out as +90 on one side of the cut and -270 on the other: both button 6.
    if (target == 90.0f) return StickChoice{target, 6};
    const int wanted = static_cast<int>(std::lround(target));
    const auto* found = std::find(WorldByRotations.begin(), WorldByRotations.end(), wanted);
    const int button = found == WorldByRotations.end() ? 0 : static_cast<int>(found - WorldByRotations.begin());
    return StickChoice{target, button};
}

WorldControllerSelection::WorldControllerSelection() = default;
WorldControllerSelection::~WorldControllerSelection() = default;

void WorldControllerSelection::Awake() {
    // CheckDevices reads input_, so the input set has to be created first.
    input_ = std::make_unique<ControllerInput>();
    DefineOperation(kPreview, [this] { PreviewColours(); });
    CheckDevices();
}

void WorldControllerSelection::OnEnable() {
    const ControllerInput& in = *input_;
    wiring_.push_back(
        in.Gameplay().WorldControllerSelection.performed.Connect([this](const auto& c) { Stick(c.ReadValue()); }));
    wiring_.push_back(in.Gameplay().MainTap.performed.Connect([this](const auto&) { MainTap(); }));
    wiring_.push_back(in.Gameplay().WorldBack.performed.Connect([this](const auto&) { WorldBack(); }));
    wiring_.push_back(in.Gameplay().DreamButton.performed.Connect([this](const auto&) { DreamButton(); }));
    wiring_.push_back(in.Listeners().KeyboardActive.performed.Connect([this](const auto&) { SetHasGamePad(true); }));
    wiring_.push_back(in.Listeners().GamePad.performed.Connect([this](const auto&) { SetHasGamePad(true); }));
    wiring_.push_back(in.Listeners().MouseActive.performed.Connect([this](const auto&) { SetHasGamePad(false); }));
    wiring_.push_back(in.deviceChange().Connect([this](const auto&, auto) { CheckDevices(); }));
    if (GameGUI* gui = GameGUI::instance) {
        // A menu over the map takes the controls while it is open.
        wiring_.push_back(gui->onMenuOpened.Connect([this] { input_->Gameplay().Disable(); }));
        wiring_.push_back(gui->onMenuClosed.Connect([this] { input_->Gameplay().Enable(); }));
    }
    in.Gameplay().Enable();
    in.Listeners().Enable();
}

void WorldControllerSelection::OnDisable() {
    // OnEnable appends a full set of connections each time, so the list has to be emptied here or
    // a second enable would leave each handler in it twice.
    wiring_.clear();
    input_->Gameplay().Disable();
    input_->Listeners().Disable();
}

void WorldControllerSelection::OnDestroy() { wiring_.clear(); }

void WorldControllerSelection::Start() { StartRoutine(ResetAtEndOfFrame()); }

platform::Routine WorldControllerSelection::ResetAtEndOfFrame() {
    co_await platform::EndOfFrame{};
    ResetSelectionPosition();
}

void WorldControllerSelection::CheckDevices() {
    bool any = false;
    for (const auto& device : input_->devices()) {
        any =
            any || device->kind() == platform::DeviceKind::Gamepad || device->kind() == platform::DeviceKind::Keyboard;
    }
    SetHasGamePad(any);
}

bool WorldControllerSelection::AllowInputFromLevel() const {
    return _Wm != nullptr && _Wm->Mode() == WorldBtnMode::Level && _Wm->AllowInput() && showWorldCursor &&
           !GameGUI::IsMenuOpen();
}

bool WorldControllerSelection::AllowInput() const {
    return (_Wm != nullptr && _Wm->Mode() == WorldBtnMode::World) || AllowInputFromLevel();
}

void WorldControllerSelection::Stick(platform::Vec2 value) {
    if (!AllowInput()) return;
    const std::optional<StickChoice> choice = ChoiceForStick(value);
    if (!choice) return;
    angle = choice->angle;
    // The number changes at once, so a tap right after the stick hits the new button even while
    // the ring is still turning.
    currentWorldNum = choice->button;
    // Cancelling the pending preview first means that a stick swept over several buttons previews
    // only the last one, 0.1 after it was chosen.
    CancelInvoke(kPreview);
    Invoke(kPreview, 0.1f);
}

void WorldControllerSelection::PreviewColours() {
    if (_Wm == nullptr) return;
    const World* w = _Wm->Worlds()[static_cast<std::size_t>(currentWorldNum)];
    // In level view the buttons stand for levels, so there are no world colours to preview.
    if (w == nullptr || w->levelMode != WorldBtnMode::World) return;
    if (_Wm->_LevelMoodsManager != nullptr && _Wm->_LevelMoodsManager->WorldChanging()) return;
    _Wm->ShowWorldColours(currentWorldNum, false);
}

void WorldControllerSelection::Update() {
    if (!AllowInput() || rotationTransform == nullptr) return;
    const float current = RingRotation();
    // Each frame covers a share of the remaining turn: at speed 8 a frame of 0.02 covers 16
    // percent. The clamp to 1 keeps a long frame from overshooting the target.
    const float t = std::clamp(world().clock().deltaTime * rotationSpeed, 0.0f, 1.0f);
    SetRingRotation(current + AngleBetween(current, angle) * t);
}

float WorldControllerSelection::RingRotation() const {
    return rotationTransform != nullptr ? rotationTransform->transform().localEulerAngles.z : 0.0f;
}

void WorldControllerSelection::SetRingRotation(float degrees) {
    if (rotationTransform != nullptr) rotationTransform->transform().localEulerAngles.z = degrees;
}

void WorldControllerSelection::MainTap() {
    if (!AllowInput() || _Wm == nullptr) return;
    World* w = _Wm->Worlds()[static_cast<std::size_t>(currentWorldNum)];
    if (w == nullptr) return;
    // A locked world in world view gets only the locked look and the Select animation; the return
    // keeps the press from reaching ButtonPressed.
    if (w->levelMode == WorldBtnMode::World && !w->Unlocked()) {
        SetSelectionLocked(true);
        if (animator != nullptr) animator->SetTrigger("Select");
        return;
    }
    if (w->levelMode != WorldBtnMode::World && w->levelMode != WorldBtnMode::Level) {
        SetSelectionLocked(false);
        if (animator != nullptr) animator->SetTrigger("Select");
        return;
    }
    w->ButtonPressed();
    if (w->_WorldBTN != nullptr && w->_WorldBTN->_Anim != nullptr) w->_WorldBTN->_Anim->SetTrigger("Pressed");
    SetSelectionLocked(false);
    if (animator != nullptr) animator->SetTrigger("Select");
}

void WorldControllerSelection::WorldBack() {
    if (!AllowInputFromLevel()) return;
    if (animator != nullptr) animator->SetTrigger("Select");
    _Wm->WorldUnselected();
}

void WorldControllerSelection::DreamButton() {
    if (!AllowInputFromLevel()) return;
    if (animator != nullptr) animator->SetTrigger("Select");
    const World* w = _Wm->Worlds()[static_cast<std::size_t>(currentWorldNum)];
    if (w != nullptr && w->_WorldBTN != nullptr) w->_WorldBTN->DreamButtonPressed();
}

void WorldControllerSelection::ResetSelectionPosition() {
    angle = 0;
    currentWorldNum = 0;
    SetRingRotation(0);
}

void WorldControllerSelection::AutoSetSelectionPosition(int oldWorld, int newWorld) {
    // Both numbers are checked before anything changes, so a bad one leaves the ring as it was.
    if (oldWorld < 0 || oldWorld >= 8 || newWorld < 0 || newWorld >= 8) return;
    // The ring jumps to the old button and only the target moves to the new one, so Update shows
    // the turn: from 1 to 2 it starts at -45 and eases to -90.
    SetRingRotation(static_cast<float>(WorldByRotations[static_cast<std::size_t>(oldWorld)]));
    SetShowingWorldCursor(true);
    currentWorldNum = newWorld;
    angle = static_cast<float>(WorldByRotations[static_cast<std::size_t>(newWorld)]);
}

void WorldControllerSelection::ShowWorldCursor(bool show, bool reset) {
    SetShowingWorldCursor(show);
    if (reset) ResetSelectionPosition();
}

void WorldControllerSelection::SetShowingWorldCursor(bool show) {
    // The wish is kept apart from the result: with no gamepad or keyboard in use the ring stays
    // hidden, and SetHasGamePad reapplies the wish when that changes.
    wantedCursor_ = show;
    showWorldCursor = show && hasGamePad;
    if (animator != nullptr) animator->SetBool("showWorldCursor", showWorldCursor);
}

void WorldControllerSelection::SetHasGamePad(bool has) {
    hasGamePad = has;
    if (animator != nullptr) animator->SetBool("deviceConnected", has);
    SetShowingWorldCursor(wantedCursor_);
}

void WorldControllerSelection::SetSelectionLocked(bool locked) {
    selectionLocked = locked;
    if (animator != nullptr) animator->SetBool("selectionLocked", locked);
}
