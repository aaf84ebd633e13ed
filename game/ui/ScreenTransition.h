#pragma once
#include "engine/Behaviour.h"
#include "engine/Vec3.h"

namespace vorna {

class GameObject;
class WidgetGroup;

// Brings a screen or panel in each time it is shown: a short fade, with a slide or a small pop.
// It runs on unscaled time (the results come in while the game is frozen) and does nothing under
// reduced motion. Only the picture moves: controls take taps where they are laid out.
class ScreenTransition : public Behaviour {
public:
    float fromAlpha = 0;
    Vec2 fromOffset{};
    float fromScale = 1;
    float seconds = 0;  // 0: the style's length
    float delay = 0;    // unscaled seconds hidden before it starts

    /// A fade of the whole object (a modal's backdrop).
    static ScreenTransition* Fade(GameObject* o);
    /// A fade and a rise from `rise` reference pixels below (screens, cards hung from the top).
    static ScreenTransition* Rise(GameObject* o, float rise = 40);
    /// A small pop from 92 % (a modal's card).
    static ScreenTransition* Pop(GameObject* o);
    /// A stamp: from twice its size onto the card, after `delay` seconds (a new best).
    static ScreenTransition* Stamp(GameObject* o, float delay);

    void OnEnable() override;
    void Update() override;
    /// True once the screen stands as laid out.
    bool Done() const { return t_ >= 1; }

private:
    void Apply(float t);
    WidgetGroup* group_ = nullptr;
    float t_ = 1, waited_ = 0;
};

}  // namespace vorna
