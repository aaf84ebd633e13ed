/*
 * Judges a press by the moment it began, not by its release, against the time the guard last
 * opened on the unscaled clock.
 */
#include "game/ui/InputGuard.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"

namespace vorna {
namespace {
// Clocks add up frame times in float: a press on the frame the guard ends still counts.
constexpr double kSlack = 1e-3;
}  // namespace

void InputGuard::OnEnable() {
    Rearm();
}

void InputGuard::Rearm() {
    openedAt_ = Time::unscaledTime();
}

bool InputGuard::Accepts(double pressBeganAt) const {
    // Opened at 10 s with 0.6 s to wait, a press begun at 10.5995 is accepted and one begun at
    // 10.59 is not.
    return pressBeganAt + kSlack >= openedAt_ + double(guardSeconds);
}

bool InputGuard::Ready() const {
    return Accepts(Time::unscaledTime());
}

float InputGuard::Progress() const {
    // No wait counts as fully passed, which avoids dividing by zero.
    if (guardSeconds <= 0) return 1;
    return float(std::clamp((Time::unscaledTime() - openedAt_) / double(guardSeconds), 0.0, 1.0));
}

InputGuard* InputGuard::Around(const GameObject* o) {
    for (; o; o = o->parent())
        if (auto* g = o->GetComponent<InputGuard>(); g && g->isActiveAndEnabled()) return g;
    return nullptr;
}

bool InputGuard::Accepts(const Button& button) {
    const InputGuard* g = Around(button.gameObject());
    return !g || g->Accepts(button.pressBeganAt());
}

}  // namespace vorna
