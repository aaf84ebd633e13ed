/*
 * Looks the rect up on each call, so no pointer is cached.
 */
#include "engine/ui/Widget.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace vorna {

RectTransform* Widget::rect() const {
    return gameObject()->GetComponent<RectTransform>();
}

}  // namespace vorna
