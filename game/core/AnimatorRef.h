#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Animator.h"

namespace vorna {

// A checked handle to an Animator (reads empty once its model is destroyed). Ref<Animator>
// cannot be used: Animator's own private Slot(name) hides the Object::Slot() the handle needs.
class AnimatorRef {
public:
    AnimatorRef() = default;
    AnimatorRef(std::nullptr_t) {}
    AnimatorRef(Animator* a) : ref_(static_cast<Component*>(a)) {}

    Animator* Get() const { return static_cast<Animator*>(ref_.Get()); }
    Animator* operator->() const { return Get(); }
    explicit operator bool() const { return ref_.Get() != nullptr; }

private:
    Ref<Component> ref_;
};

}  // namespace vorna
