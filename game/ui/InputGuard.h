#pragma once
#include "engine/Behaviour.h"

namespace vorna {

class Button;
class GameObject;

// Sits on the root of a panel that opens over play (the revive offer, the pause overlay and its
// confirmation). A tap or key meant for the board must not press the panel's controls: a press
// that began before the panel opened, or within its first `guardSeconds`, does nothing.
// Counts real time, since the game clock stands still behind such panels.
class InputGuard : public Behaviour {
public:
    /// Seconds after opening during which the panel's controls take no press.
    float guardSeconds = 0.6f;

    void OnEnable() override;

    /// Opens the guard again, as if the panel had just opened (a panel shown again over play).
    void Rearm();
    /// True once the guard time has passed: the controls take presses that begin from now on.
    bool Ready() const;
    /// Share of the guard time that has passed, 0..1.
    float Progress() const;
    /// True when a press that began at `pressBeganAt` (unscaled seconds) may act.
    bool Accepts(double pressBeganAt) const;
    /// True when the button's current press may act: the nearest guard around the button takes
    /// it, and a button with no guard around it always acts.
    static bool Accepts(const Button& button);
    /// The nearest guard on `o` or above it, if any.
    static InputGuard* Around(const GameObject* o);

private:
    double openedAt_ = 0;
};

}  // namespace vorna
