#pragma once
// Darkening overlays the tutorial puts over the round: one that dims the whole screen and four
// "shadows" that each dim all but one place, so the eye goes to it: 0 the board, 1 the statues,
// 2 the target shape, 3 the seed in the girl's hand. The overlay hides itself at
// creation; the art draws each shown overlay, fading it in and out.
#include <array>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
}

class DullScreen : public platform::Component {
public:
    enum Shadow { Board = 0, Statues = 1, Target = 2, Launcher = 3 };
    static constexpr int kShadows = 4;

    platform::GameObject* AllDull = nullptr;
    std::array<platform::GameObject*, kShadows> shadows{};

    // Hides every overlay, then shows shadow `num`; a number outside 0..3 only hides.
    void ShowDull(int num);
    void HideShadows();
    void ShowAllDull();
    void ShowShootShadow() { ShowDull(Launcher); }
    void RemoveShadow();
    // Shows shadow `num` for `seconds`, then hides the overlays again.
    void ShowDullFor(int num, float seconds);
    // The shadow shown, or -1.
    int Shown() const;

protected:
    void Awake() override;

private:
    platform::Routine HideAfter(float seconds);
    platform::RoutineHandle hiding_;
};
