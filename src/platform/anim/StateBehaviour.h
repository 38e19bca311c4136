#pragma once
// Logic attached to an animation state by name (the girl's blink, her yawn, tap reactions...).
// Every animator makes its own instances from the registered factories, so a behaviour may keep
// per-object state in its fields.
namespace platform {

class Animator;

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;
    // Called when the state is entered, on every animator pass while it is current (after its
    // events), and when it is left.
    virtual void OnStateEnter(Animator&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, int /*layer*/) {}
};

}  // namespace platform
