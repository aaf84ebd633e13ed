/*
 * Reaches the transform and scene through gameObject_, which must be set first.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace vorna {

Transform& Component::transform() const {
    return gameObject_->transform;
}
Scene& Component::scene() const {
    return gameObject_->scene();
}

}  // namespace vorna
