/*
 * Eases a widget group's alpha, offset and scale from their starting values to rest. The factories
 * reuse the object's transition if it has one and set only the fields their look needs. Enabling
 * the component rewinds its clock; Update then uses up the delay before it advances the progress
 * that Apply draws.
 */
#include "game/ui/ScreenTransition.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/WidgetGroup.h"
#include "game/core/AssistOptions.h"
#include "game/ui/UiStyle.h"

namespace vorna {
namespace {
ScreenTransition* Attach(GameObject* o) {
    if (!o->GetComponent<WidgetGroup>()) o->AddComponent<WidgetGroup>();
    auto* t = o->GetComponent<ScreenTransition>();
    return t ? t : o->AddComponent<ScreenTransition>();
}
}  // namespace

ScreenTransition* ScreenTransition::Fade(GameObject* o) {
    return Attach(o);
}

ScreenTransition* ScreenTransition::Rise(GameObject* o, float rise) {
    ScreenTransition* t = Attach(o);
    t->fromOffset = {0, rise};
    return t;
}

ScreenTransition* ScreenTransition::Pop(GameObject* o) {
    ScreenTransition* t = Attach(o);
    t->fromScale = 0.92f;
    return t;
}

ScreenTransition* ScreenTransition::Stamp(GameObject* o, float delay) {
    ScreenTransition* t = Attach(o);
    t->fromScale = 2.2f;
    t->seconds = 0.2f;
    t->delay = delay;
    return t;
}

void ScreenTransition::OnEnable() {
    group_ = gameObject()->GetComponent<WidgetGroup>();
    // Reduced motion starts at 1, so Apply sets the resting look and Update returns at once.
    t_ = AssistOptions::Current().reducedMotion ? 1 : 0;
    waited_ = 0;
    Apply(t_);
    // Apply has just set fromAlpha, which may be above zero, so a delayed start is hidden
    // separately.
    if (t_ < 1 && delay > 0 && group_) group_->alpha = 0;
}

void ScreenTransition::Update() {
    if (t_ >= 1) return;
    if (waited_ < delay) {
        waited_ += Time::unscaledDeltaTime();
        return;
    }
    const float length = seconds > 0 ? seconds : UiStyle::TransitionSeconds;
    t_ = std::min(1.0f, t_ + Time::unscaledDeltaTime() / length);
    Apply(t_);
}

void ScreenTransition::Apply(float t) {
    if (!group_) return;
    const float u = 1 - t;
    const float e = 1 - u * u * u;  // eases out: fast in, settling softly
    // At t = 0.5, e is 0.875, so a scale from 0.92 already stands at 0.99.
    group_->alpha = fromAlpha + (1 - fromAlpha) * e;
    group_->offset = {fromOffset.x * (1 - e), fromOffset.y * (1 - e)};
    group_->scale = fromScale + (1 - fromScale) * e;
}

}  // namespace vorna
